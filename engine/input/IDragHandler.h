/*
 * Receives drag motion, and marks an object as one that can be dragged.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
