/*
 * Receives the start of a drag, just before its first OnDrag.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
