#pragma once

#include <vector>

#include "items/InteractableItemBase.h"
#include "items/StatueTap.h"

// The right statue of chapter 1's statue conversation.
class RightPeople : public InteractableItemBase {
public:
    static constexpr StatueTap::Voice kVoice{"r", 9051, 1132};

    void OnPointerClick(engine::PointerEventData& eventData) override;
    std::vector<Use> ContentIds() const override;
};
