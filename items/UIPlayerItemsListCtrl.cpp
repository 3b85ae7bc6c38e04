/*
 * Keeps the carried items as a list of slots and turns each change to it into visuals,
 * announcements and a save. An addition fades the bar in, builds and lists the slot, then leaves
 * sound, scroll and trail to the next frame; a removal unlists the slot, destroys it and saves
 * last. Saving rebuilds the record from the list, so the list decides what counts as held. Init
 * has to run first, as it finds the scroll view and fills the list from the record.
 */
#include "items/UIPlayerItemsListCtrl.h"

#include <algorithm>

#include "dialogue/DialogSystem.h"
#include "engine/core/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "media/PlaySingleAudio.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "puzzles/Chapter3/CcdGame/CcdGame.h"
#include "puzzles/Chapter3/SlingShot/SlingShot.h"
#include "util/Debug_Vorn.h"
#include "util/HandyMethods.h"
#include "util/MyTimerManager.h"

ESCAPE_RECORD(UIPlayerItemsListData, isShow, uiItems)

using Common::HandyMethods;
using engine::Tweens;

// The load comes before the listeners and the callback, so OnInitOver finds the saved slots
// already listed.
void UIPlayerItemsListCtrl::Init() {
    scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    LoadData();
    DialogSystem& dialog = DialogSystem::Instance();
    dialog.RegisterOnDialogStartEvent(*this, [this] { Hide(false); });
    dialog.RegisterOnDialogEndEvent(*this, [this] { Restore(); });
    WatchFullScreenPuzzles();
    // Run from a copy: the listener may set the next one while it runs.
    if (const std::function<void()> onInitOver = OnInitOver) onInitOver();
}

void UIPlayerItemsListCtrl::WatchFullScreenPuzzles() {
    const SceneUIManager& hub = SceneUIManager::Instance();
    // Comparing with the object watched so far lets this run again without adding a second pair of
    // listeners to the same puzzle, while a different one in the hub gets its own.
    if (hub.ccdGame && watchedCcdGame != hub.ccdGame) {
        watchedCcdGame = hub.ccdGame;
        watchedCcdGame->OnShow.AddListener(*this, [this] { Hide(false); });
        watchedCcdGame->OnQuit.AddListener(*this, [this] { Restore(); });
    }
    if (hub.slingShot && watchedSlingShot != hub.slingShot) {
        watchedSlingShot = hub.slingShot;
        watchedSlingShot->OnShow.AddListener(*this, [this] { Hide(false); });
        watchedSlingShot->OnHide.AddListener(*this, [this] { Restore(); });
    }
}

// Undoes a temporary hide by going back to isShow: a bar meant to be hidden before a dialogue
// stays hidden after it.
void UIPlayerItemsListCtrl::Restore() {
    if (isShow) {
        Show(false);
    } else {
        Hide(false);
    }
}

// Appends to the list without clearing it, so it expects an empty bar. Without a record it changes
// nothing.
void UIPlayerItemsListCtrl::LoadData() {
    std::optional<SerializationData> saved = SaveSystem::LoadFromJSON<SerializationData>(gameObject().name());
    if (!saved) return;
    data = std::move(saved);
    isShow = data->isShow;
    // The restored slots are added at one moment, so one fade of the bar, and one scroll to its end
    // on the next frame, give what each addition's own would (a fade that stops the last and
    // starts the same one, the same scroll again), without the work per slot over every running
    // tween and every slot that made long records load in quadratic time.
    const std::vector<int> ids = data->uiItems;
    if (!ids.empty()) FadeInIfNotOpaque(false);
    {
        // Each addition is announced, and the listeners save what they keep (the items ever
        // obtained): gathered, those saves are written once instead of once per slot.
        SaveSystem::Batch saves;
        // Saving is off because SaveData writes the list as it stands: after the first of three
        // ids it would store a record of one.
        for (int id : ids) AddSlot(id, nullptr, false, false, false);
    }
    if (!ids.empty()) ScrollToEndNextFrame();
    if (!isShow) Hide(false);
}

void UIPlayerItemsListCtrl::SaveData() {
    // Must come first: the loop below reads an ID through each entry without checking it.
    DropDestroyedSlots();
    if (!data) data = SerializationData{};
    data->isShow = isShow;
    data->uiItems.clear();
    for (const engine::Ref<UIItem>& slot : playerUIItemsList) data->uiItems.push_back(slot->ID);
    SaveSystem::SaveByJSON(gameObject().name(), *data, true);
}

void UIPlayerItemsListCtrl::DropDestroyedSlots() {
    const size_t dropped = std::erase_if(playerUIItemsList, [](const engine::Ref<UIItem>& slot) { return !slot; });
    if (dropped == 0) return;
    engine::Log::Warning("The inventory bar lost " + std::to_string(dropped) +
                         " slots destroyed outside its removals; they are no longer held or saved");
}

void UIPlayerItemsListCtrl::Show(bool isSave) {
    if (canvasGroup) HandyMethods::SetCanvasGroup(*canvasGroup, 1, true, true);
    if (isSave) isShow = true;
}

void UIPlayerItemsListCtrl::Hide(bool isSave) {
    if (canvasGroup) HandyMethods::SetCanvasGroup(*canvasGroup, 0, false, false);
    if (isSave) isShow = false;
}

void UIPlayerItemsListCtrl::ControlShowUIPlayerItem(bool isshow) {
    if (isshow && isShow) {
        Show(false);
    } else {
        Hide(false);
    }
}

// The slots hang under the first child of the bar's first child, so the order of those children in
// the scene matters. Each level is counted before it is read; a missing one gives null.
engine::Transform* UIPlayerItemsListCtrl::SlotParent() const {
    const engine::Transform& bar = transform();
    if (bar.childCount() == 0 || bar.GetChild(0)->childCount() == 0) return nullptr;
    return bar.GetChild(0)->GetChild(0);
}

void UIPlayerItemsListCtrl::AddUIItem(int itemId, engine::Transform* vfxStartPos, bool isSave, bool isFade) {
    // The fade can set isShow, which AddSlot may save right after; in the other order the record
    // would keep the old false.
    FadeInIfNotOpaque(isFade);
    AddSlot(itemId, vfxStartPos, isSave, isFade, true);
}

// An opaque bar returns at once, its tweens and isShow untouched. Otherwise a running fade is
// stopped first, or both would drive the alpha: a bar caught at 0.4 on its way out turns round and
// reaches 1 in 0.2 seconds.
void UIPlayerItemsListCtrl::FadeInIfNotOpaque(bool isFade) {
    if (!canvasGroup || canvasGroup->alpha() >= 1) return;
    Tweens::Kill(canvasGroup.get());
    HandyMethods::DOFade(*canvasGroup, 1, isFade ? 0 : 0.2f, true, true);
    isShow = true;
}

void UIPlayerItemsListCtrl::AddSlot(int itemId, engine::Transform* vfxStartPos, bool isSave, bool isFade,
                                    bool scrollToEnd) {
    engine::Log::Info(std::to_string(itemId));
    engine::Transform* parent = SlotParent();
    // Giving up before the list is touched means the item is neither saved nor announced.
    if (!uiItemTemplate || !parent) {
        engine::Log::Error("The inventory bar has no slot template or scroll content: item " + std::to_string(itemId) +
                           " is not added");
        return;
    }
    engine::GameObject& clone = engine::GameObject::Instantiate(*uiItemTemplate, parent);
    UIItem& slot = clone.GetOrAddComponent<UIItem>();
    clone.SetName(namePrefix + std::to_string(itemId));
    clone.SetActive(true);
    slot.InitData(itemId);
    engine::CanvasGroup& slotGroup = clone.GetOrAddComponent<engine::CanvasGroup>();
    slotGroup.SetAlpha(0);
    HandyMethods::DOFade(slotGroup, 1, isFade ? 0 : 0.5f, true, true);
    // Ids are not checked for repeats: the same item added twice gets two slots and two entries in
    // the record.
    playerUIItemsList.push_back(engine::Ref(&slot));
    AfterAddition(engine::Ref(&slot), vfxStartPos, scrollToEnd);
    // Saved before the announcements, so with isSave a listener finds the item both listed and
    // recorded.
    if (isSave) SaveData();
    SceneUIManager::Instance().OnGetItem.Invoke(itemId);
    if (SceneManagerBase* chapter = SceneManagerBase::TryInstance()) chapter->AddUIItemOK(itemId);
}

// Holds the slot and the start point by Ref because either may be destroyed during the wait; the
// trail is then skipped, while the sound still plays.
void UIPlayerItemsListCtrl::AfterAddition(engine::Ref<UIItem> slot, engine::Transform* vfxStartPos, bool scrollToEnd) {
    engine::Ref<engine::Transform> from(vfxStartPos);
    const bool withTrail = vfxStartPos != nullptr;
    MyTimerManager::DelayedFrameMethod(*this, 1, [this, slot, from, withTrail, scrollToEnd] {
        if (PlaySingleAudio::instance) PlaySingleAudio::instance->IsPlaySingleAudio(pickAudioClickName, 1);
        if (scrollToEnd && scrollRect) scrollRect->SetNormalizedPosition(engine::Vector2(1, 0));
        if (withTrail && from && slot) FlyTrail(*from, *slot);
    });
}

void UIPlayerItemsListCtrl::ScrollToEndNextFrame() {
    MyTimerManager::DelayedFrameMethod(*this, 1, [this] {
        if (scrollRect) scrollRect->SetNormalizedPosition(engine::Vector2(1, 0));
    });
}

void UIPlayerItemsListCtrl::FlyTrail(engine::Transform& from, UIItem& slot) {
    // The pool is built at the first trail. Its factory can capture this because the pool is a
    // member and goes with the bar.
    if (!pickTrailPool) {
        auto factory = [this]() -> engine::Ref<engine::GameObject> {
            if (!trail) return {};
            engine::GameObject& effect = engine::GameObject::Instantiate(*trail, trailParent.get());
            effect.SetActive(false);
            return engine::Ref(&effect);
        };
        pickTrailPool =
            std::make_unique<SimpleObjectPool<engine::Ref<engine::GameObject>>>(factory, nullptr, kTrailPoolSize);
    }
    engine::Ref<engine::GameObject> effect = pickTrailPool->Allocate();
    if (!effect) return;
    // Placed while still inactive, so the trail renderer does not draw a streak from where its
    // last flight ended.
    effect->transform().SetPosition(from.position());
    effect->SetActive(true);
    const engine::Transform& target = slot.itemImg ? slot.itemImg->transform() : slot.transform();
    // The tween belongs to the trail, which may outlive the bar: the bar is checked, not captured.
    Tweens::Move(effect->transform(), target.position(), 0.3f).OnComplete([self = engine::Ref(this), effect] {
        if (!effect) return;
        if (auto* renderer = effect->GetComponent<engine::TrailRenderer>()) renderer->Clear();
        if (self && self->pickTrailPool) self->pickTrailPool->Recycle(effect);
        effect->SetActive(false);
    });
}

void UIPlayerItemsListCtrl::RemoveUIItem(UIItem& uiItem, bool isHideList) {
    // Checks by ID but removes the object passed in, so of two slots with the same ID the given
    // one goes.
    if (!FindUIItemByID(uiItem.ID)) return;
    RemoveSlot(uiItem, isHideList);
}

void UIPlayerItemsListCtrl::RemoveUIItem(int itemId, bool isHideList) {
    if (UIItem* slot = FindUIItemByID(itemId)) RemoveSlot(*slot, isHideList);
}

// Unlisting comes before destruction, and the save comes last, so the record no longer holds the
// item. The match is by address, which keeps another slot with the same ID. If the bar empties and
// isHideList is set, isShow turns false in time for that save.
void UIPlayerItemsListCtrl::RemoveSlot(UIItem& uiItem, bool isHideList) {
    std::erase_if(playerUIItemsList, [&uiItem](const engine::Ref<UIItem>& slot) { return slot.get() == &uiItem; });
    if (playerUIItemsList.empty() && isHideList && canvasGroup) {
        Tweens::Kill(canvasGroup.get());
        HandyMethods::DOFade(*canvasGroup, 0, 0.5f, false, false);
        isShow = false;
    }
    uiItem.DestroyUIItem();
    MyTimerManager::DelayedFrameMethod(*this, 1, [this] {
        if (scrollRect) scrollRect->SetNormalizedPosition(engine::Vector2(0, 0));
    });
    SaveData();
}

// With slots 3, 11006 and 7 it destroys 7, then 3, keeps 11006 and logs 2. An empty bar returns
// without saving or scrolling. isShow is left alone even when no slot remains.
void UIPlayerItemsListCtrl::SceneClean() {
    if (playerUIItemsList.empty()) return;
    int removed = 0;
    for (auto slot = playerUIItemsList.rbegin(); slot != playerUIItemsList.rend(); ++slot)
        if (*slot && (*slot)->ID != kTravellingItem) (*slot)->DestroyUIItem();
    std::erase_if(playerUIItemsList, [&removed](const engine::Ref<UIItem>& slot) {
        // A slot destroyed just above may read as empty or still give its ID; both cases drop it.
        const bool drop = !slot || slot->ID != kTravellingItem;
        if (drop) ++removed;
        return drop;
    });
    SaveData();
    if (scrollRect) scrollRect->SetNormalizedPosition(engine::Vector2(0, 0));
    Utility::Debug_Vorn::LogCor("关卡残留道具清理完毕,清除掉了" + std::to_string(removed) + "个",
                                engine::Color::yellow());
}

void UIPlayerItemsListCtrl::FinishCombine(UIItem& uiItem) {
    if (uiItem.isHoldBack) {
        uiItem.ResetItemPos();
        return;
    }
    RemoveUIItem(uiItem, false);
    // Runs even when the removal above returned early because the bar holds no slot with this ID.
    uiItem.DestroyItem();
}

UIItem* UIPlayerItemsListCtrl::FindUIItemByID(int id) const {
    for (const engine::Ref<UIItem>& slot : playerUIItemsList)
        if (slot && slot->ID == id) return slot.get();
    return nullptr;
}

// Lists the one item id written into this class; ids from saves and callers are not included.
std::vector<IContentIds::Use> UIPlayerItemsListCtrl::ContentIds() const {
    return {{Table::Item, kTravellingItem, "the item kept on the way to the next chapter"}};
}
