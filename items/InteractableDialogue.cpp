/*
 * Starts DialogueID after the base tap response, without asking whether it was played before.
 * DoDialogue is separate so that other code can start the conversation without a tap.
 */
#include "items/InteractableDialogue.h"

#include "dialogue/DialogSystem.h"

void InteractableDialogue::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    DoDialogue();
}

void InteractableDialogue::DoDialogue() { DialogSystem::Instance().Play(DialogueID); }

std::vector<IContentIds::Use> InteractableDialogue::ContentIds() const {
    std::vector<Use> uses = InteractableItemBase::ContentIds();
    uses.push_back({Table::Dialogue, DialogueID, "the conversation of every tap"});
    return uses;
}
