/*
 * Receives the end of a drag, after any drop, even when canceled.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
