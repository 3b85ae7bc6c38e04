/*
 * Receives a drop when a drag is released over it, uncanceled.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
