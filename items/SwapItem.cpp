/*
 * Flips an object between its open and closed look on a tap and restores the stored look on load.
 * isShowOpen is the one flag the three Show methods read, so it is set before they run. Both paths
 * end in the same look because they share those methods.
 */
#include "items/SwapItem.h"

#include "engine/core/Log.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(SwapItem::SerializationData, canSwap, isOpen)

void SwapItem::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Log::Info("点击了" + gameObject().name());
    InteractableItemBase::OnPointerClick(eventData);
    SwapItems();
}

void SwapItem::SwapItems() {
    // A blocked swap changes and saves nothing, though the tap has already run the base click.
    if (!canSwap_) return;
    isShowOpen = !isShowOpen;
    ShowOpenLook();
    ShowClosedLook();
    ShowPickItems();
    if (Disposable) SetInteractable(false);
    SaveData();
}

void SwapItem::SaveData() {
    if (isSaveData) SaveSystem::SaveByJSON(gameObject().name(), SerializationData{canSwap_, isShowOpen}, true);
}

void SwapItem::LoadData() {
    if (!isSaveData) return;
    std::optional<SerializationData> stored = SaveSystem::LoadFromJSON<SerializationData>(gameObject().name());
    // Without a record the scene's own setup stays as it is.
    if (!stored) return;
    isShowOpen = stored->isOpen;
    canSwap_ = stored->canSwap;
    ShowOpenLook();
    ShowPickItems();
    // The existence of a record is enough to lock a Disposable one, whichever look it stores.
    SetInteractable(!Disposable);
    ShowClosedLook();
}

void SwapItem::ShowOpenLook() const {
    if (!haveOpenItem) return;
    for (const auto& obj : openItemComponents)
        if (obj) obj->SetActive(isShowOpen);
}

void SwapItem::ShowClosedLook() const {
    if (!haveCloseItem) return;
    for (const auto& obj : closeItemComponents)
        if (obj) obj->SetActive(!isShowOpen);
}

void SwapItem::ShowPickItems() const {
    // A taken item stays hidden whichever look shows: the stored record says so after a relaunch,
    // the item's own flag in a run where it is not saved.
    for (const engine::Ref<PickItem>& item : PickItems)
        if (item && !item->isPicked && !item->IsPicked()) item->gameObject().SetActive(isShowOpen);
}
