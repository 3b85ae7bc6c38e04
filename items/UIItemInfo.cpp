/*
 * Shows one inventory item at a time and runs what can be done with it: combining, splitting, a
 * story event or revealing details. ShowItemInfo stores the item's id, slot and row, and the
 * button and drop handlers work from these fields. The fields stay set after Hide, so isShowing
 * alone tells whether the panel is open. Changes to the inventory go through the bar, grouped in a
 * save batch, and other code hears of showing, hiding and combining through the hub's events.
 */
#include "items/UIItemInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Analytics.h"
#include "engine/tween/Tweens.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/ItemInteractTarget.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/AssetsManager.h"
#include "media/PlaySingleAudio.h"
#include "persistence/DataManager.h"
#include "persistence/SaveSystem.h"
#include "services/AdMgr.h"
#include "util/BackKeyPanels.h"
#include "util/EventListener.h"
#include "util/GuideFinger.h"
#include "util/HandyMethods.h"
#include "util/MyTimerManager.h"

using Common::HandyMethods;

namespace {

// A missing parent or path is logged and gives an empty reference; a part that exists but lacks
// the component gives an empty one without a log. Code that uses the parts tests them first, so an
// incomplete panel still works with what it has.
template <class T>
engine::Ref<T> PartBelow(engine::Transform* parent, const char* path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    if (!found) {
        engine::Log::Error(std::string("The inspection panel has no part \"") + path + "\"");
        return {};
    }
    return engine::Ref<T>(found->gameObject().GetComponent<T>());
}

void SetActive(const engine::Ref<engine::Button>& control, bool active) {
    if (control) control->gameObject().SetActive(active);
}

// Looked up at each use rather than stored, and null while there is no hub or the hub has no bar.
UIPlayerItemsListCtrl* Bar() {
    SceneUIManager* hub = SceneUIManager::TryInstance();
    return hub ? hub->PlayerItemsListCtrl.get() : nullptr;
}

void PlayOnce(const std::string& audioName) {
    if (PlaySingleAudio::instance) PlaySingleAudio::instance->IsPlaySingleAudio(audioName, 1);
}

}  // namespace

void UIItemInfo::Awake() {
    // The listeners below attach to the parts found here, so this comes first.
    FindParts();
    engine::Transform* bg = transform().Find("Bg");
    if (engine::Ref<engine::Button> close = PartBelow<engine::Button>(bg, "Close"))
        close->onClick.AddListener(*this, [this] { Hide(kFadeTime); });
    if (item)
        Common::EventListener::AddListener(item->gameObject())
            .OnDropEvent.AddListener(*this, [this](engine::PointerEventData& eventData) { ItemCombine(eventData); });
    if (button) button->onClick.AddListener(*this, [this] { OnClickPlainButton(); });
    if (adBtn) adBtn->onClick.AddListener(*this, [this] { OnClickAdButton(); });
    // The panel starts closed. If the hub exists already, this also sends OnHideItem, with id 0
    // when no item has been shown yet.
    Hide(kFadeTime);
}

void UIItemInfo::FindParts() {
    engine::Transform* bg = transform().Find("Bg");
    if (!bg) engine::Log::Error("The inspection panel has no part \"Bg\"");
    canvasGroup = engine::Ref<engine::CanvasGroup>(bg ? bg->gameObject().GetComponent<engine::CanvasGroup>() : nullptr);
    if (bg && !canvasGroup) engine::Log::Error("The inspection panel's \"Bg\" has no canvas group");
    item = PartBelow<engine::Image>(bg, "Item");
    info = PartBelow<engine::Text>(bg, "Info");
    name = PartBelow<engine::Text>(bg, "Name");
    button = PartBelow<engine::Button>(bg, "Button");
    buttonText = PartBelow<engine::Text>(bg, "Button/ButtonText");
    adBtn = PartBelow<engine::Button>(bg, "AdIcon");
}

void UIItemInfo::ShowItemInfo(int id, float duringTime) {
    isShowing = true;
    UIPlayerItemsListCtrl* bar = Bar();
    uiItem = engine::Ref<UIItem>(bar ? bar->FindUIItemByID(id) : nullptr);
    // Set before ShowContent, which reads itemID for the picture and for the unlocked list.
    itemID = id;
    const ItemData* row = DataManager::FindItemDataByID(id);
    if (!row) engine::Log::Error("The inspection panel shows item " + std::to_string(id) + ", which has no item row");
    itemData = row ? std::optional<ItemData>(*row) : std::nullopt;
    // An id without a row is drawn from a default row, but itemData stays empty, which makes the
    // button and drop handlers do nothing for it.
    ShowContent(itemData.value_or(ItemData{}));
    if (canvasGroup) {
        // Stops a fade still running, such as that of a Hide just before, so the two do not pull
        // the alpha in opposite directions.
        engine::Tweens::Kill(canvasGroup.get());
        HandyMethods::DOFade(*canvasGroup, 1, duringTime, true, true);
    }
    BackKeyPanels::Opened(*this, [this] { Hide(kFadeTime); });
    SceneUIManager::Instance().OnShowItem.Invoke(id);
}

void UIItemInfo::ShowContent(const ItemData& shown) {
    const bool hasButton = !shown.ButtonInfo.empty();
    // IsAdTip chooses between the two buttons, so they are never both visible; without a caption
    // neither is.
    SetActive(button, hasButton && !shown.IsAdTip);
    SetActive(adBtn, hasButton && shown.IsAdTip);
    if (info) info->SetText(shown.Info);
    if (name) name->SetText(shown.Name);
    if (item) item->SetSprite(AssetsManager::AbLoadItemSprites(std::to_string(itemID)));
    const std::vector<int>& unlocked = SceneUIManager::Instance().UnlockedInfoIdList;
    // Runs after the normal setup so that it wins: an unlocked item shows its details at once and
    // loses both buttons, whatever its InteractType.
    if (std::find(unlocked.begin(), unlocked.end(), itemID) != unlocked.end()) {
        SetActive(button, false);
        SetActive(adBtn, false);
        if (info) info->SetText(shown.DetailsTips);
    }
    if (buttonText) buttonText->SetText(shown.ButtonInfo);
}

// Can be called on a closed panel; it then still sends OnHideItem. The item's id and row are kept,
// which lets a caller go on using them after the panel closes.
void UIItemInfo::Hide(float duringTime) {
    if (canvasGroup) {
        engine::Tweens::Kill(canvasGroup.get());
        HandyMethods::DOFade(*canvasGroup, 0, duringTime, false, false);
    }
    isShowing = false;
    BackKeyPanels::Closed(*this);
    // The panel hides itself when it is made, maybe before the hub of its canvas is there.
    if (SceneUIManager* hub = SceneUIManager::TryInstance()) hub->OnHideItem.Invoke(itemID);
}

bool UIItemInfo::HasDetails() const { return itemData && !itemData->DetailsTips.empty(); }

void UIItemInfo::OnClickPlainButton() {
    // The item's action runs first and the details follow. A split item with a details text is
    // thus taken apart, and its details are then recorded under the same itemID, which Split
    // leaves unchanged.
    OnClickButton();
    if (HasDetails() && !itemData->IsAdTip) RevealDetails(itemID);
}

void UIItemInfo::OnClickAdButton() {
    // The item's own action does not wait for the video; only the details depend on the reward.
    OnClickButton();
    if (!HasDetails() || !itemData->IsAdTip) return;
    engine::Analytics::CustomEvent(kRevealAdEvent);
    // Captured by value because itemID may name another item by the time the reward arrives.
    const int id = itemID;
    AdMgr::Instance().ShowMediationRewardAd(*this, [this, id] { RevealDetails(id); });
}

void UIItemInfo::RevealDetails(int id) {
    // A reward may arrive after the panel moved on to another item: it unlocks the item it was
    // asked for, and changes the panel only while that item is shown.
    if (itemID == id && itemData) {
        if (info) info->SetText(itemData->DetailsTips);
        SetActive(button, false);
        SetActive(adBtn, false);
    }
    // Recorded even when the panel has moved on, so the details appear the next time that item is
    // shown.
    SceneUIManager::Instance().SaveUnlockedInfoId(id);
}

void UIItemInfo::ItemCombine(engine::PointerEventData& eventData) {
    UIItem* dragged = eventData.pointerDrag ? eventData.pointerDrag->GetComponent<UIItem>() : nullptr;
    // Something other than an inventory slot was dropped; it is ignored.
    if (!dragged) return;
    engine::Log::Info("dropped on the inspection panel: " + dragged->gameObject().name());
    // The type and the list come from the shown item's row alone. If only the dragged item's row
    // lists the pair, nothing happens in this direction.
    if (!isShowing || !itemData || itemData->InteractType != "combine") return;
    const std::optional<std::vector<ItemCombination>> combinations =
        ItemInteractTarget::Combinations(itemData->InteractTarget);
    // No value means the list could not be read, which is logged. A readable list without the
    // dragged item just leads to no results.
    if (!combinations) {
        engine::Log::Error("Item " + std::to_string(itemID) + " has a malformed combination list \"" +
                           itemData->InteractTarget + "\": it combines with nothing");
        return;
    }
    // Matches are collected in list order, duplicates included. If the shown item pairs ingredient
    // 5 with result 8 and again with 9, dropping item 5 gives 8 and 9.
    std::vector<int> results;
    for (const ItemCombination& entry : *combinations)
        if (entry.ingredientId == dragged->ID) results.push_back(entry.resultId);
    if (!results.empty()) Combine(*dragged, results);
}

void UIItemInfo::Combine(UIItem& dragged, const std::vector<int>& results) {
    UIPlayerItemsListCtrl* bar = Bar();
    if (!bar) {
        engine::Log::Error("The inspection panel finds no inventory bar: nothing is combined");
        return;
    }
    const std::vector<engine::Ref<UIItem>>& held = bar->playerUIItemsList;
    if (!uiItem || std::find(held.begin(), held.end(), uiItem) == held.end()) {
        // Its slot went while the panel showed it (or it never was in the bar): a result from the
        // dragged item alone would make an item from nothing.
        engine::Log::Error("Item " + std::to_string(itemID) + " is not in the inventory bar: nothing is combined");
        return;
    }
    engine::Log::Info("合成" + itemData->Name);
    // The sound's name is read from the dragged slot before FinishCombine uses that slot up.
    PlayOnce(dragged.AudioClip);
    // The bar's record is written once, with the ingredients gone and the results in: a stop in
    // between never leaves a save that lost both.
    SaveSystem::Batch saves;
    engine::Ref<UIItem> shownSlot = uiItem;
    bar->FinishCombine(dragged);
    // The shown item dragged onto its own picture is one ingredient, used once.
    if (shownSlot && shownSlot.get() != &dragged) bar->FinishCombine(*shownSlot);
    // A later entry with the same ingredient gives its result too, from the same two ingredients.
    for (int result : results) {
        bar->AddUIItem(result, nullptr, true, false);
        // Each result is shown in turn, so with results 8 and 9 the panel ends on 9. This replaces
        // itemID, itemData and uiItem, so nothing after this point may count on them describing
        // the ingredient.
        ShowItemInfo(result, kFadeTime);
        SceneUIManager::Instance().OnCombineOverItem.Invoke(result);
    }
}

// Shared by both buttons. Types other than "split" and "event", such as "combine", have no action
// here.
void UIItemInfo::OnClickButton() {
    if (!itemData) {
        engine::Log::Info("no item is shown");
        return;
    }
    engine::Log::Info(itemData->InteractAudio);
    if (itemData->InteractType == "split") {
        Split();
    } else if (itemData->InteractType == "event") {
        RunItemEvent();
    }
}

void UIItemInfo::Split() {
    const std::optional<std::vector<int>> parts = ItemInteractTarget::SplitParts(itemData->InteractTarget);
    // The list and the item's place in the bar are both checked before anything is removed, so a
    // failed split leaves the inventory as it was.
    if (!parts) {
        engine::Log::Error("Item " + std::to_string(itemID) + " has a malformed list of parts \"" +
                           itemData->InteractTarget + "\": it does not split");
        return;
    }
    UIPlayerItemsListCtrl* bar = Bar();
    if (!bar || !bar->FindUIItemByID(itemID)) {
        // Parts of an item the bar does not hold would be items from nowhere.
        engine::Log::Error("Item " + std::to_string(itemID) + " is not in the inventory bar: it does not split");
        return;
    }
    // Lives to the end of the method, so the removal and all the added parts fall into one batch,
    // as in Combine.
    SaveSystem::Batch saves;
    bar->RemoveUIItem(itemID, false);
    for (int part : *parts) bar->AddUIItem(part, nullptr, true, false);
    Hide(kFadeTime);
}

// Picks the story action by item id; an "event" item with another id is only logged.
void UIItemInfo::RunItemEvent() {
    engine::Log::Info(std::to_string(itemData->ID));
    if (itemData->ID == kPhotoItem) {
        // Outside the last chapter's scene the player gets a tip, and the panel stays open because
        // Hide is not reached.
        if (ScenesGlobalManager::currentSceneIndex != ScenesGlobalManager::kLastChapterSceneIndex) {
            SceneUIManager::Instance().ShowGameTip(kNotYetTip);
            return;
        }
        if (UIPlayerItemsListCtrl* bar = Bar()) bar->Hide(false);
        ShowCameraPhoto();
        Hide(kFadeTime);
    } else if (itemData->ID == kBoatPhotoItem) {
        Hide(kFadeTime);
        engine::Log::Error("Item 51010 opens chapter 5's boat photo, and this game has no chapter 5 manager yet");
    }
}

void UIItemInfo::ShowCameraPhoto() {
    const engine::Ref<engine::GameObject>& photo = SceneUIManager::Instance().CcdPhoto;
    engine::CanvasGroup* group = photo ? photo->GetComponent<engine::CanvasGroup>() : nullptr;
    // Checked before the viewer is activated, so one that cannot be faded in is never switched on.
    if (!group) {
        engine::Log::Error("The scene UI hub has no camera photo viewer (CcdPhoto with a canvas group) to show");
        return;
    }
    photo->SetActive(true);
    HandyMethods::DOFade(*group, 1, kFadeTime, true, true);
}

void UIItemInfo::ItemInfoAudio() {
    if (itemData) PlayOnce(itemData->InteractAudio);
}

void UIItemInfo::DragToCombineTip(int itemId, float delayTimer) {
    // The bar, slot and finger are looked up when the delay ends, not when the hint is requested,
    // since the slot may appear or go in between. Both positions are read once at that moment, so
    // the swipe does not follow a bar scrolled later.
    MyTimerManager::DelayOnce(*this, delayTimer, [this, itemId] {
        UIPlayerItemsListCtrl* bar = Bar();
        UIItem* slot = bar ? bar->FindUIItemByID(itemId) : nullptr;
        GuideFinger* finger = GuideFinger::TryInstance();
        if (!finger || !slot || !item) {
            engine::Log::Error("The drag-to-combine hint of item " + std::to_string(itemId) +
                               " needs the guide finger, the item's slot and the picture");
            return;
        }
        finger->Swipe(slot->transform().position(), item->transform().position(), 1, -1);
    });
}
