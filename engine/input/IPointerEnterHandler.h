/*
 * Receives one call when the pointer comes over the object or its descendants.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
