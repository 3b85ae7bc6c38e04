/*
 * Takes inventory items dropped on an object, keeps count of them and finishes once enough are in.
 * OnDrop filters the slot, Accept records the id and tells the listeners, and Complete runs when
 * the accepted list reaches the length of targetsList. Start must fill targetsList before any drop
 * is judged. currentDropList is the progress that drops extend, SaveData writes and LoadData
 * restores; after a restart the objects are shown and hidden again from it without repeating
 * awards or events.
 */
#include "items/DropItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "items/UIItem.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/PlaySingleAudio.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "services/AdTipManager.h"

namespace Game::ClickItem {

ESCAPE_RECORD(DropItem::SerializationData, canDrop, isDropOver, currentDropList)

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Compares each id with those after it: {4, 7, 4} has a repeat, {4, 7} has none, and an empty list
// has none.
bool HasRepeats(const std::vector<int>& ids) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (std::find(ids.begin() + static_cast<std::ptrdiff_t>(i) + 1, ids.end(), ids[i]) != ids.end()) return true;
    return false;
}

}  // namespace

void DropItem::Start() {
    // The base subscribes the tap and drop handlers, so leaving this call out would leave the
    // target deaf to both.
    InteractableItemBase::Start();
    targetsList.insert(targetsList.end(), targetsID.begin(), targetsID.end());
    if (isSaveData) LoadData();
}

void DropItem::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    // Replays only the showing and hiding; the awards, OnDropOver and the hint belong to Complete
    // and are not repeated by a tap.
    if (isAsEnter && dropOver_) InteractOver();
}

void DropItem::OnDrop(engine::PointerEventData& eventData) {
    InteractableItemBase::OnDrop(eventData);
    // The dragged object may be something other than an inventory slot, or absent; such a drop is
    // ignored.
    UIItem* slot = eventData.pointerDrag ? eventData.pointerDrag->GetComponent<UIItem>() : nullptr;
    if (!slot) return;
    engine::Log::Info(slot->gameObject().name());
    // Comes before the id is looked at, so a switched-off target sends even a wanted item home and
    // raises no OnDropItemFail.
    if (!canDrop) {
        slot->ResetItemPos();
        return;
    }
    // A sideways drag scrolled the bar: nothing was taken out of it.
    if (!slot->isDragging) return;
    if (!Contains(targetsList, slot->ID)) {
        engine::Log::Info("拖入了错误的物品");
        slot->ResetItemPos();
        OnDropItemFail.Invoke(*slot, *this);
        return;
    }
    if (Accepts(slot->ID)) Accept(*slot);
}

// With targetsID {4, 7} a second 4 is turned down. With {4, 4} it is taken, which lets the list
// reach the two entries needed to complete.
bool DropItem::Accepts(int id) const { return !Contains(currentDropList, id) || HasRepeats(targetsID); }

void DropItem::Accept(UIItem& slot) {
    // One drop saves the bar, this target, the hints and what the chapter's handlers change: each
    // record is written once, with the index, when the drop is done.
    SaveSystem::Batch saves;
    const int id = slot.ID;
    if (!slot.AudioClip.empty())
        if (PlaySingleAudio* sound = PlaySingleAudio::instance.get()) sound->IsPlaySingleAudio(slot.AudioClip, 1);
    // The chapter manager is told before the id enters currentDropList; subscribers of
    // OnDropItemSuccess already find it there.
    if (SceneManagerBase* chapter = SceneManagerBase::TryInstance()) chapter->DropLtemOK(id);
    engine::Log::Info("成功拖入：" + std::to_string(id));
    currentDropList.push_back(id);
    if (!isHoldBack) {
        slot.DoDrop();
        // A bar emptied by a target that gives nothing back fades out.
        if (UIPlayerItemsListCtrl* bar = SceneUIManager::Instance().PlayerItemsListCtrl.get())
            bar->RemoveUIItem(slot, awardID.empty());
        else
            engine::Log::Error("'" + gameObject().name() + "' took item " + std::to_string(id) +
                               " but there is no inventory bar to take it from");
    }
    if (isShowOneByOne && !showObjList.empty()) {
        // The place in targetsList picks the object: with {4, 7, 9}, item 7 is at 1 and shows
        // showObjList[1].
        const auto first = std::find(targetsList.begin(), targetsList.end(), id);
        ShowAt(static_cast<int>(first - targetsList.begin()));
    }
    // The slot is still live here: a removed one goes in the end-of-frame flush.
    OnDropItemSuccess.Invoke(slot, *this);
    SceneUIManager::Instance().OnDropSuccessItem.Invoke(id);
    // Exactly when the list fills: a target whose ids repeat keeps accepting, but completes (and
    // gives its awards) once.
    if (currentDropList.size() == targetsList.size()) Complete();
    // Comes last so that the record includes a canDrop changed by the handlers called above.
    SaveData();
}

// The flag is set before OnDropOver, so its subscribers read dropOver() as true, while the objects
// have already been switched and the awards handed to the bar.
void DropItem::Complete() {
    engine::Log::Info(gameObject().name() + "全部拖入完毕");
    InteractOver();
    ReceiveAward();
    dropOver_ = true;
    OnDropOver.Invoke();
    if (unlockTipID != 0) AdTipManager::Instance().UnlockTipById(unlockTipID);
}

void DropItem::ShowAt(int position) const {
    // showObjList may be shorter than the wanted ids, so the position is checked before indexing.
    // An empty entry within the list is passed over silently.
    if (position < 0 || position >= static_cast<int>(showObjList.size())) {
        engine::Log::Error("'" + gameObject().name() + "' has no object to show at " + std::to_string(position));
        return;
    }
    if (const engine::Ref<engine::GameObject>& object = showObjList[static_cast<size_t>(position)])
        object->SetActive(true);
}

// Also called at load and on taps, so it holds just the part of completion that can be repeated.
void DropItem::InteractOver() {
    if (isShowSomething)
        for (const engine::Ref<engine::GameObject>& object : showObjList)
            if (object) ShowObject(*object);
    if (isHideSomething)
        for (const engine::Ref<engine::GameObject>& object : hideObjList)
            if (object) HideObject(*object);
}

void DropItem::ShowObject(engine::GameObject& object) const {
    engine::SpriteRenderer* sprite = isHaveShowTime ? object.GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) {
        object.SetActive(true);
        return;
    }
    engine::Color color = sprite->color();
    // Made transparent before it is activated; otherwise the sprite could appear at full strength
    // before the fade begins.
    color.a = 0;
    sprite->SetColor(color);
    object.SetActive(true);
    engine::Tweens::Fade(*sprite, 1, showTimer);
}

void DropItem::HideObject(engine::GameObject& object) const {
    // Without a fade, or on an object with no sprite to fade, hiding is immediate.
    engine::SpriteRenderer* sprite = isHaveHideTime ? object.GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) {
        object.SetActive(false);
        return;
    }
    // The fade belongs to the renderer; the object goes when it ends.
    engine::Ref<engine::GameObject> fading(&object);
    engine::Tweens::Fade(*sprite, 0, hideTimer).OnComplete([fading] {
        if (fading) fading->SetActive(false);
    });
}

void DropItem::ReceiveAward() {
    UIPlayerItemsListCtrl* bar = SceneUIManager::Instance().PlayerItemsListCtrl.get();
    // A missing bar matters only when there is something to give. With no awards the loop below
    // has no passes, so the null pointer is not used.
    if (!bar && !awardID.empty()) {
        engine::Log::Error("'" + gameObject().name() + "' has awards but there is no inventory bar to put them in");
        return;
    }
    for (int id : awardID) bar->AddUIItem(id, nullptr, true, false);
}

std::string DropItem::GetId() {
    if (stringID.empty()) stringID = "Drop_" + gameObject().name();
    return stringID;
}

std::string DropItem::SaveName() const {
    // Builds the same fallback as GetId without storing it, so the name is equal before and after
    // GetId has run. A Door with stringID "Safe" gives "DoorSafe".
    return gameObject().name() + (stringID.empty() ? "Drop_" + gameObject().name() : stringID);
}

std::vector<std::string> DropItem::SaveNames() const {
    if (!isSaveData) return {};
    return {SaveName()};
}

void DropItem::LoadData() {
    if (!isSaveData) return;
    GetId();
    // Emptied even when no record exists, so a repeated load does not keep ids from before.
    currentDropList.clear();
    std::optional<SerializationData> stored = SaveSystem::LoadFromJSON<SerializationData>(SaveName());
    if (!stored) return;
    itemData = std::move(stored);
    canDrop = itemData->canDrop;
    dropOver_ = itemData->isDropOver;
    // A completed target keeps its accepted ids in memory too: a wanted item dropped again is
    // refused as it was before the restart, and a later save still says completed.
    currentDropList = itemData->currentDropList;
    // Restores the look of a completed target only; going through Complete would give the awards a
    // second time. With isAsEnter the objects wait for a tap.
    if (dropOver_ && !isAsEnter) {
        InteractOver();
        return;
    }
    if (!isShowOneByOne) return;
    // Shows again the object of each item already in, as the accepted drops did one at a time.
    for (int id : currentDropList) {
        const auto found = std::find(targetsID.begin(), targetsID.end(), id);
        if (found != targetsID.end()) ShowAt(static_cast<int>(found - targetsID.begin()));
    }
}

void DropItem::SaveData() {
    if (!isSaveData) return;
    if (!itemData) itemData = SerializationData{};
    itemData->canDrop = canDrop;
    itemData->currentDropList = currentDropList;
    // At least: with repeated ids the list may outgrow the wanted ids and stays completed.
    itemData->isDropOver = currentDropList.size() >= targetsID.size();
    GetId();
    SaveSystem::SaveByJSON(SaveName(), *itemData, true);
}

void DropItem::ClearData() {
    for (const engine::Ref<engine::GameObject>& object : showObjList)
        if (object) object->SetActive(false);
    if (!itemData) return;
    // SaveData works this flag out again from the emptied list, so the list must be cleared before
    // the call.
    itemData->isDropOver = false;
    currentDropList.clear();
    SaveData();
}

// Adds the wanted items, the awards and the hint to the base's dialogue; a hint id of 0 means none
// and is left out.
std::vector<IContentIds::Use> DropItem::ContentIds() const {
    std::vector<Use> uses = InteractableItemBase::ContentIds();
    for (int id : targetsID) uses.push_back({Table::Item, id, "an item the drop target wants"});
    for (int id : awardID) uses.push_back({Table::Item, id, "an item the drop target gives"});
    if (unlockTipID != 0) uses.push_back({Table::Hint, unlockTipID, "the hint the drop target unlocks"});
    return uses;
}

}  // namespace Game::ClickItem
