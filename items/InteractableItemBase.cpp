/*
 * Turns pointer events on an object into a sound, a dialogue or a tip. Start connects the listener
 * to the virtual handlers, and a tap then plays the sound and goes either to Adddialogue or to
 * ShowTip. Subclasses call the base handler and add their own reaction, using WaitDialogueEnd when
 * it must follow the conversation.
 */
#include "items/InteractableItemBase.h"

#include <string>

#include "dialogue/DialogSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/SceneUIManager.h"
#include "media/AssetsManager.h"
#include "media/GameAudioManager.h"
#include "util/EventListener.h"

void InteractableItemBase::Start() {
    Common::EventListener& listener = Common::EventListener::AddListener(gameObject());
    listener.OnClickEvent.AddListener(*this, [this](engine::PointerEventData& data) { OnPointerClick(data); });
    listener.OnDropEvent.AddListener(*this, [this](engine::PointerEventData& data) { OnDrop(data); });
}

engine::Collider2D* InteractableItemBase::Collider() {
    if (!collLookedUp_) {
        // Set before the search, so an object without a collider is not searched again on later
        // calls.
        collLookedUp_ = true;
        if (engine::Collider2D* found = GetComponent<engine::Collider2D>()) coll = *found;
    }
    return coll.get();
}

void InteractableItemBase::SetInteractable(bool value) {
    // Stored apart from the collider, so Interactable() answers correctly for an object that has
    // none.
    interactable = value;
    if (engine::Collider2D* collider = Collider()) collider->SetEnabled(value);
}

void InteractableItemBase::OnPointerClick(engine::PointerEventData&) {
    if (isAddAudio)
        GameAudioManager::Instance().PlayMultipleSound(AssetsManager::AbLoadEffectAudioClip(audioName), false, 1);
    if (isAdddialogue) {
        Adddialogue();
        return;
    }
    ShowTip();
}

// A dialogue that is not looped plays until DialogSystem reports it as played; later taps show the
// tip instead.
void InteractableItemBase::Adddialogue() {
    DialogSystem& dialogSystem = DialogSystem::Instance();
    if (loop) {
        dialogSystem.Play(dialogue);
    } else if (!dialogSystem.IsPlayed(dialogue)) {
        engine::Log::Info(std::to_string(dialogue));
        dialogSystem.Play(dialogue);
    } else {
        ShowTip();
    }
}

void InteractableItemBase::OnDrop(engine::PointerEventData&) {}

void InteractableItemBase::SetVisible(bool isActive) {
    // Skips the call when the object's own active flag already matches.
    if (gameObject().activeSelf() != isActive) gameObject().SetActive(isActive);
}

std::vector<IContentIds::Use> InteractableItemBase::ContentIds() const {
    if (!isAdddialogue) return {};
    return {{Table::Dialogue, dialogue, "the tap dialogue"}};
}

void InteractableItemBase::ShowTip() const {
    if (isClickTip && !TipInfo.empty()) SceneUIManager::Instance().ShowGameTip(TipInfo);
}

void InteractableItemBase::WaitDialogueEnd(std::function<void()> action) {
    StartRoutine(DialogueWait(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// by the time the wait ends.
engine::Routine InteractableItemBase::DialogueWait(std::function<void()> action) {
    auto ended = [] {
        const DialogSystem& dialog = DialogSystem::Instance();
        return dialog.IsEndDialoge || !dialog.InConversation();
    };
    co_await engine::WaitUntil{ended};
    action();
}
