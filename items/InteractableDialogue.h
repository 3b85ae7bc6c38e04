#pragma once

#include <vector>

#include "items/InteractableItemBase.h"

// Plays the same conversation on every tap.
class InteractableDialogue : public InteractableItemBase {
public:
    // ---- set in the scene ----
    int DialogueID = 0;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void DoDialogue();
    std::vector<Use> ContentIds() const override;
};
