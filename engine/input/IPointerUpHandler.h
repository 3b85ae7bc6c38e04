/*
 * Receives the press target's release, or an early one when another object's drag begins.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
