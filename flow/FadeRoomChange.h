#pragma once

#include "items/InteractableShowAndHide.h"

// A show-and-hide switch between views that looks like a move: the screen fades to black over 1 s,
// the ordinary switch (tap reaction, show and hide, save, OnChanged) runs at full black, and the
// screen clears over 1 s after a 0.5 s pause.
class FadeRoomChange : public InteractableShowAndHide {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
};
