/*
 * Spoken lines are kept as a list of ids and shown as entries cloned from a template. ShowText
 * appends an id, draws its entry and saves, while LoadData replaces the ids from the record and
 * has LoadText redraw them all. Both draw through ResetText, which puts the new entry first, so
 * ids stored oldest first appear newest first. The view's open and close run as a tween whose
 * completion does the second half of the switch.
 */
#include "dialogue/ConversationRecap.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "flow/ScenesGlobalManager.h"
#include "persistence/DataManager.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "util/HandyMethods.h"
#include "util/MyTimerManager.h"

ESCAPE_RECORD(ConversationRecapData, id)

void ConversationRecap::Start() {
    // A recap whose scene came after the game was entered (a chapter's shared interface) has not
    // been loaded yet.
    if (!loaded_) LoadData();
    if (openAndclose) openAndclose->onClick.AddListener(*this, [this] { openAndcloseView(true); });
    if (closeBtn) closeBtn->onClick.AddListener(*this, [this] { openAndcloseView(false); });
}

void ConversationRecap::LoadData() {
    data = SaveSystem::LoadFromJSON<ConversationRecapData>(gameObject().name()).value_or(ConversationRecapData{});
    // SaveData writes the whole of `diacount` over the record, so the stored ids have to be in it
    // before ShowText adds more.
    diacount = data.id;
    loaded_ = true;
    LoadText();
    if (transform().childCount() == 0) return;
    engine::CanvasGroup* first = transform().GetChild(0)->gameObject().GetComponent<engine::CanvasGroup>();
    if (!first) return;
    // The group is held through a Ref and tested when the timer fires, since it may be gone by
    // then.
    MyTimerManager::DelayOnce(*this, kRevealDelay, [group = engine::Ref(first)] {
        if (group) Common::HandyMethods::DOFade(*group, 1, kOpenSeconds, true, true);
    });
}

// The id is recorded before its row is looked up, so a line missing from the table still enters
// the record.
void ConversationRecap::ShowText(int id) {
    diacount.push_back(id);
    ResetText(id);
    SaveData();
}

void ConversationRecap::SaveData() {
    data.id = diacount;
    SaveSystem::SaveByJSON(gameObject().name(), data, true);
}

void ConversationRecap::LoadText() {
    // Entering the game again rebuilds the list from the record, not on top of the old one.
    ClearList();
    for (int id : diacount) ResetText(id);
}

void ConversationRecap::ClearList() {
    if (!viewContent) return;
    // The template may itself sit in the list; it has to stay, since later entries are cloned from
    // it.
    for (engine::Transform* entry : viewContent->children())
        if (&entry->gameObject() != diaYZJ.get()) engine::GameObject::Destroy(&entry->gameObject());
}

void ConversationRecap::ResetText(int id) {
    const DialogData* row = DataManager::FindDialogDataByID(id);
    if (!row) {
        engine::Log::Warning("ConversationRecap: line " + std::to_string(id) +
                             " is not in the dialogue table; its entry is left out");
        return;
    }
    dialogueData = *row;
    if (!HasList()) return;
    engine::GameObject& entry = engine::GameObject::Instantiate(*diaYZJ, viewContent.get());
    entry.SetName(kEntryPrefix + std::to_string(id));
    // With ids 5 and 7, entry 5 is placed first and then 7 goes in front of it.
    entry.transform().SetAsFirstSibling();
    entry.SetActive(true);
    // Gives null when the entry lacks that child, so a template with just child 0 shows the text
    // without a speaker.
    const auto textBelow = [&entry](int child) -> engine::Text* {
        if (entry.transform().childCount() <= child) return nullptr;
        return entry.transform().GetChild(child)->gameObject().GetComponentInChildren<engine::Text>(true);
    };
    if (engine::Text* info = textBelow(0)) info->SetText(row->Info);
    if (engine::Text* name = textBelow(1)) name->SetText(row->Name);
}

void ConversationRecap::ShowSettingsButton(bool shown) {
    ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
    if (manager && manager->btnSettings) manager->btnSettings->SetActive(shown);
}

void ConversationRecap::openAndcloseView(bool isOpen) {
    if (!ScrollView || !cg) {
        engine::Log::Error("ConversationRecap has no scroll view to open or close");
        return;
    }
    // A click during the animation replaces the running tween, so two of them do not drive the
    // size at once.
    engine::Tweens::Kill(ScrollView.get());
    // The two directions are uneven: closing cuts input immediately and brings the settings button
    // back at the end, while opening hides the button immediately and allows input at the end.
    if (isOpen)
        ShowSettingsButton(false);
    else
        Common::HandyMethods::SetCanvasGroup(*cg, std::nullopt, false, false);
    engine::Tweens::SizeDelta(*ScrollView, {0, isOpen ? kOpenHeight : 0}, kOpenSeconds)
        .OnComplete([self = engine::Ref(this), isOpen] {
            // The recap or its canvas group may be destroyed while the tween runs.
            if (!self || !self->cg) return;
            Common::HandyMethods::SetCanvasGroup(*self->cg, std::nullopt, isOpen, isOpen);
            if (!isOpen) ShowSettingsButton(true);
        });
}

std::vector<std::string> ConversationRecap::SaveNames() const { return {gameObject().name()}; }
