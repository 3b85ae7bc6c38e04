/*
 * Receives pointer motion on each hovered object, parents of the hit included.
 */
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerMoveHandler {
public:
    virtual ~IPointerMoveHandler() = default;
    virtual void OnPointerMove(PointerEventData& eventData) = 0;
};

}  // namespace engine
