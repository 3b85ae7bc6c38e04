#pragma once

#include "engine/core/Event.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control. A click on the button (or on a graphic below it) calls Press().
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Raises onClick if the button accepts input; returns whether it did.
    bool Press();

    void OnPointerClick(PointerEventData&) override { Press(); }
};

}  // namespace engine
