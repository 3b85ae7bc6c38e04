#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

// Called on the selected object when the selection moves to another object (or to none).
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData& eventData) = 0;
};

}  // namespace engine
