/*
 * Receives a click after the up event, if no drag took place.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
