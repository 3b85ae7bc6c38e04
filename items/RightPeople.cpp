/*
 * Forwards taps and content ids to StatueTap, with kVoice telling it which statue speaks.
 */
#include "items/RightPeople.h"

void RightPeople::OnPointerClick(engine::PointerEventData& eventData) {
    StatueTap::OnPointerClick(*this, kVoice, eventData);
}

std::vector<IContentIds::Use> RightPeople::ContentIds() const {
    return StatueTap::ContentIds(InteractableItemBase::ContentIds(), kVoice);
}
