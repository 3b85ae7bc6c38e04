#pragma once

#include <vector>

#include "items/InteractableItemBase.h"
#include "items/StatueTap.h"

// The left statue of chapter 1's statue conversation.
class LeftPeople : public InteractableItemBase {
public:
    static constexpr StatueTap::Voice kVoice{"l", 9054, 1129};

    void OnPointerClick(engine::PointerEventData& eventData) override;
    std::vector<Use> ContentIds() const override;
};
