/*
 * Receives one call when the pointer leaves the object and its descendants.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
