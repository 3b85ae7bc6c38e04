/*
 * Moves an object from the room into the inventory bar and keeps a record of it. A tap reaches
 * PickUp, at once or after the dialogue; PickUp checks that the bar exists, changes the item's
 * state, saves it and raises OnPickUp, and only then fills the bar, switches the object lists and
 * unlocks hints. canPick and isPicked guard against a second pick-up, and SaveData copies both
 * into itemData. IsPicked reads the stored record, not the isPicked member.
 */
#include "items/PickItem.h"

#include "engine/core/Log.h"
#include "flow/SceneUIManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "services/AdTipManager.h"

ESCAPE_RECORD(PickItemData, isActive, pos, canPick, isPicked)

void PickItem::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    if (wite) {
        WaitDialogueEnd([this] { PickUp(); });
    } else {
        PickUp();
    }
}

void PickItem::PickUp() {
    // With wite, two taps during one dialogue can leave two waiting calls; the first sets
    // isPicked, and the second stops here.
    if (!canPick || isPicked) return;
    SceneUIManager* hub = SceneUIManager::TryInstance();
    UIPlayerItemsListCtrl* bar = hub ? hub->PlayerItemsListCtrl.get() : nullptr;
    // Checked before any state changes, so a failed pick-up can be tried again.
    if (!bar) {
        engine::Log::Error("There is no inventory bar to take item " + std::to_string(ID) + " of '" +
                           gameObject().name() + "': it stays in the room");
        return;
    }
    // These changes come before SaveData because it copies canPick, isPicked and the object's
    // active flag into the record.
    SetVisible(false);
    canPick = false;
    SetInteractable(false);
    isPicked = true;
    SaveData();
    OnPickUp.Invoke();
    // The record above is on disk before the item reaches the bar. What follows saves the bar after
    // each item, the list of items ever obtained and the hints: gathered, each of those records is
    // written once, in the same order, and the index once, when the pick-up is done.
    SaveSystem::Batch saves;
    // Destroys wait for the frame's end, so the bar found before the pick-up takes every item.
    AddToBar(*bar);
    ApplyLists();
    UnlockTips();
}

void PickItem::AddToBar(UIPlayerItemsListCtrl& bar) {
    bar.AddUIItem(ID, &transform(), true, false);
    if (!isHaveExtraItem) return;
    for (int extra : extraItems) bar.AddUIItem(extra, &transform(), true, false);
}

void PickItem::ApplyLists() {
    if (isShowSomething)
        for (const engine::Ref<engine::GameObject>& object : showObjList)
            if (object) object->SetActive(true);
    if (isHideSomething)
        for (const engine::Ref<engine::GameObject>& object : hideObjList)
            if (object) object->SetActive(false);
}

void PickItem::UnlockTips() const {
    if (unlockTipID == 0) return;
    AdTipManager& tips = AdTipManager::Instance();
    tips.UnlockTipById(unlockTipID);
    // 108 unlocks itself, then 101, 102, 103, 104 and 107; another id, such as 105, unlocks itself
    // alone.
    if (unlockTipID != kHintWithEarlierOnes) return;
    for (int earlier : kEarlierHints) tips.UnlockTipById(earlier);
}

bool PickItem::IsPicked() {
    if (!isSaveData) return false;
    // Replaces itemData with what is stored, so it ends up empty when there is no record; SaveData
    // then starts a fresh one.
    itemData = SaveSystem::LoadFromJSON<SerializationData>(SaveName());
    return itemData && itemData->isPicked;
}

void PickItem::Reset() {
    SetVisible(true);
    canPick = true;
    SetInteractable(true);
    isPicked = false;
    if (isSaveData) SaveData();
}

// An object "Key" with ID 12 saves as "PickItemKey12"; objects that share both name and ID share
// one record.
std::string PickItem::SaveName() const { return PickItemString + gameObject().name() + std::to_string(ID); }

void PickItem::SaveData() {
    if (!isSaveData) return;
    if (!itemData) itemData = SerializationData{};
    itemData->isActive = gameObject().activeSelf();
    itemData->pos = transform().position();
    itemData->canPick = canPick;
    itemData->isPicked = isPicked;
    SaveSystem::SaveByJSON(SaveName(), *itemData, true);
}

void PickItem::LoadData() {
    if (!isSaveData) return;
    itemData = SaveSystem::LoadFromJSON<SerializationData>(SaveName());
    if (!itemData) {
        // The blank record is kept but not applied: its isActive is false and would switch the
        // object off.
        itemData = SerializationData{};
        return;
    }
    SetInteractable(!itemData->isPicked);
    transform().SetPosition(itemData->pos);
    canPick = itemData->canPick;
    gameObject().SetActive(itemData->isActive);
    ApplyLists();
}

std::vector<std::string> PickItem::SaveNames() const {
    if (!isSaveData) return {};
    return {SaveName()};
}

std::vector<IContentIds::Use> PickItem::ContentIds() const {
    std::vector<Use> uses = InteractableItemBase::ContentIds();
    uses.push_back({Table::Item, ID, "the item taken"});
    if (isHaveExtraItem)
        for (int extra : extraItems) uses.push_back({Table::Item, extra, "an extra item taken"});
    if (unlockTipID != 0) uses.push_back({Table::Hint, unlockTipID, "the hint unlocked"});
    if (unlockTipID == kHintWithEarlierOnes)
        for (int earlier : kEarlierHints) uses.push_back({Table::Hint, earlier, "an earlier hint unlocked with it"});
    return uses;
}
