/*
 * Turns a tap into a switch of two object lists, at once or after the tap's dialogue has ended,
 * and remembers the result. OnPointerClick chooses the moment; both ways run ShowAndHide, which
 * switches the objects, marks the record used and saves it, and then raise OnChanged. LoadData
 * puts a used record back onto the objects, and EnsureData builds a blank one when none is held
 * yet.
 */
#include "items/InteractableShowAndHide.h"

#include <string>

#include "dialogue/DialogSystem.h"
#include "engine/core/Log.h"
#include "flow/SceneManagerBase.h"
#include "items/ChapterSaveName.h"
#include "items/ShowHideObjects.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(InteractableShowAndHide::InteractableShowAndHideData, IsTrigger, ShowObj, HideObj)

void InteractableShowAndHide::OnPointerClick(engine::PointerEventData& eventData) {
    if (isClosed) return;
    // Worked out before the base handles the tap, so that nothing the base does can change the
    // answer. With loop false and the dialogue already played, waits is false and the switch
    // happens at once.
    bool waits = isAdddialogue && wite && (loop || !DialogSystem::Instance().IsPlayed(dialogue));
    InteractableItemBase::OnPointerClick(eventData);
    if (waits) {
        WaitDialogueEnd([this] { AfterSwitch(); });
        return;
    }
    ShowAndHide();
    OnChanged.Invoke();
}

void InteractableShowAndHide::AfterSwitch() {
    ShowAndHide();
    if (afterDiaID != 0) PlayAfterDialogue();
    OnChanged.Invoke();
}

void InteractableShowAndHide::PlayAfterDialogue() const {
    SceneManagerBase* manager = SceneManagerBase::TryInstance();
    if (!manager) {
        engine::Log::Error("No chapter manager plays the dialogue " + std::to_string(afterDiaID) + " after " +
                           gameObject().name());
        return;
    }
    // The chapter's "play once": a conversation already played is not shown again.
    manager->Conversations(afterDiaID, nullptr, nullptr, nullptr);
}

void InteractableShowAndHide::ShowAndHide() {
    ShowHideObjects::Switch(ShowObj, HideObj);
    if (IsSaveData) {
        EnsureData();
        // Set before SaveData below writes the record: LoadData leaves the objects alone when it
        // reads IsTrigger as false.
        data.IsTrigger = true;
    }
    SaveData();
}

std::string InteractableShowAndHide::GetId() const { return ChapterSaveName(*this); }

void InteractableShowAndHide::EnsureData() {
    if (hasData) return;
    data = InteractableShowAndHideData{false, std::vector<bool>(ShowObj.size()), std::vector<bool>(HideObj.size())};
    hasData = true;
}

void InteractableShowAndHide::SaveData() {
    if (!IsSaveData || (ShowObj.empty() && HideObj.empty())) return;
    EnsureData();
    ShowHideObjects::Record(ShowObj, HideObj, data.ShowObj, data.HideObj);
    SaveSystem::SaveByJSON(GetId(), data, true);
}

void InteractableShowAndHide::LoadData() {
    if (!IsSaveData) return;
    std::optional<InteractableShowAndHideData> stored = SaveSystem::LoadFromJSON<InteractableShowAndHideData>(GetId());
    // Drops any record held so far, so that EnsureData builds a blank one instead of returning
    // early.
    hasData = false;
    if (!stored) {
        EnsureData();
        return;
    }
    data = *stored;
    hasData = true;
    // A blank record has false in every flag; applying it would hide ShowObj and show HideObj, so
    // the scene's own state is kept.
    if (!data.IsTrigger) return;
    ShowHideObjects::Apply(ShowObj, HideObj, data.ShowObj, data.HideObj);
}

std::vector<std::string> InteractableShowAndHide::SaveNames() const {
    if (!IsSaveData || (ShowObj.empty() && HideObj.empty())) return {};
    return {GetId()};
}

std::vector<IContentIds::Use> InteractableShowAndHide::ContentIds() const {
    std::vector<Use> uses = InteractableItemBase::ContentIds();
    if (afterDiaID != 0) uses.push_back({Table::Dialogue, afterDiaID, "the dialogue after the switch"});
    return uses;
}
