/*
 * Runs the shared tap handling, then asks the scene UI to show the spot's text as a tip.
 */
#include "items/InteractableTip.h"

#include "flow/SceneUIManager.h"

void InteractableTip::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    Tip();
}

void InteractableTip::Tip() const {
    if (Interactable() && tipType == TipType::Info && !tipInfo.empty()) SceneUIManager::Instance().ShowGameTip(tipInfo);
}
