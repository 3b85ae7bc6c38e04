#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

// Called once a frame, in the pointer-events phase, on the selected object (see
// EventSystem::currentSelectedGameObject), with the data of the pointer that selected it.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(PointerEventData& eventData) = 0;
};

}  // namespace engine
