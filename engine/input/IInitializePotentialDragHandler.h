/*
 * Tells a drag handler's object of a press, before any drag has started.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
