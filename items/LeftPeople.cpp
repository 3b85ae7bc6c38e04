/*
 * Forwards taps and content ids to StatueTap, with kVoice telling it which statue speaks.
 */
#include "items/LeftPeople.h"

void LeftPeople::OnPointerClick(engine::PointerEventData& eventData) {
    StatueTap::OnPointerClick(*this, kVoice, eventData);
}

std::vector<IContentIds::Use> LeftPeople::ContentIds() const {
    return StatueTap::ContentIds(InteractableItemBase::ContentIds(), kVoice);
}
