/*
 * Keeps the unlock state of the hints and drives the panel that shows them. Init loads the entries
 * and wires the buttons; Show or ShowAndUnlock then picks the current hint, fills the panel and
 * fades it in. Entries are shared pointers, so unlocking currentTip also changes what SaveData
 * writes from tipDataList. Each change of hint or unlock made through the panel runs FillTip and
 * then UpdatePagingButtons, as both read currentTip.
 */
#include "services/AdTipManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/AssetsManager.h"
#include "persistence/DataManager.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "services/AdMgr.h"
#include "services/AdPluginBridge.h"
#include "util/BackKeyPanels.h"
#include "util/HandyMethods.h"

ESCAPE_RECORD(AdTipManagerData, tipData, unlock)

namespace {

constexpr float kShowSeconds = 0.4f;
constexpr float kHideSeconds = 0.5f;

void SetShown(const engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// The inventory bar steps aside while the panel shows.
void SetItemsBarShown(bool shown) {
    SceneUIManager* hub = SceneUIManager::TryInstance();
    if (UIPlayerItemsListCtrl* bar = hub ? hub->PlayerItemsListCtrl.get() : nullptr)
        bar->ControlShowUIPlayerItem(shown);
}

// Points at the running chapter's own list, not at a copy; null when no chapter manager is set.
const std::vector<std::shared_ptr<AdTipManager::Data>>* ChapterTips() {
    SceneManagerBase* chapter = ScenesGlobalManager::currentSceneManager.get();
    return chapter ? &chapter->sceneTipList : nullptr;
}

}  // namespace

void AdTipManager::Init() {
    LoadData();
    WireButtons();
}

void AdTipManager::WireButtons() {
    // Without this guard a second Init would add every listener again, and one click on the next
    // button would move two hints.
    if (buttonsWired_) return;
    buttonsWired_ = true;
    if (showBtn) showBtn->onClick.AddListener(*this, [this] { RequestTipAdvert(); });
    if (nextBtn) nextBtn->onClick.AddListener(*this, [this] { ChangeTip(true); });
    if (preBtn) preBtn->onClick.AddListener(*this, [this] { ChangeTip(false); });
    if (open) open->onClick.AddListener(*this, [this] { Show(); });
    if (close) close->onClick.AddListener(*this, [this] { Hide(); });
}

void AdTipManager::LoadData() {
    // The load below makes new entry objects, so a list of entries taken before it still holds the
    // old ones and no longer shares unlocks with this one.
    tipDataList.clear();
    if (std::optional<std::vector<Data>> saved =
            SaveSystem::LoadFromJSON<std::vector<Data>>(std::string(SaveFileName))) {
        // The saved entries are used whole, including their copies of the table rows; the table is
        // read only when no save loads.
        for (Data& entry : *saved) tipDataList.push_back(std::make_shared<Data>(std::move(entry)));
        return;
    }
    for (const AdTipData& row : DataManager::adTipDataList)
        tipDataList.push_back(std::make_shared<Data>(Data{row, false}));
    SaveData();
}

void AdTipManager::SaveData() {
    std::vector<Data> entries;
    entries.reserve(tipDataList.size());
    for (const std::shared_ptr<Data>& entry : tipDataList) entries.push_back(*entry);
    SaveSystem::SaveByJSON(std::string(SaveFileName), entries, true);
}

// Integer division drops the last digit until one is left: 347 becomes 34, then 3, and -25 becomes
// -2. Zero is returned as it is.
int AdTipManager::GetFirstNum(int value) {
    while (value < -9 || value > 9) value /= 10;
    return value;
}

std::vector<std::shared_ptr<AdTipManager::Data>> AdTipManager::GetSceneTipDatas() const {
    std::vector<std::shared_ptr<Data>> chapter;
    // A hint with TipId 203 has the leading digit 2 and so belongs to build index 4.
    for (const std::shared_ptr<Data>& entry : tipDataList)
        if (GetFirstNum(entry->tipData.TipId) + 2 == ScenesGlobalManager::currentSceneIndex) chapter.push_back(entry);
    return chapter;
}

AdTipManager::Data* AdTipManager::GetUnlockAdTip() const {
    SceneManagerBase* chapter = ScenesGlobalManager::currentSceneManager.get();
    if (!chapter) return nullptr;
    // The returned pointer does not own the entry; the shared lists keep it alive.
    for (const std::shared_ptr<Data>& entry : chapter->sceneTipList)
        if (!entry->unlock) return entry.get();
    return nullptr;
}

void AdTipManager::UnlockTipById(int id) {
    for (const std::shared_ptr<Data>& entry : tipDataList) {
        if (entry->tipData.TipId != id) continue;
        entry->unlock = true;
        engine::Log::Info(std::to_string(id) + "解锁");
        // Saved only after a match, so an unknown id writes nothing.
        SaveData();
        return;
    }
}

std::vector<std::string> AdTipManager::SaveNames() const { return {std::string(SaveFileName)}; }

bool AdTipManager::ChooseCurrentTip() {
    const std::vector<std::shared_ptr<Data>>* tips = ChapterTips();
    if (!tips || tips->empty()) {
        engine::Log::Warning("This chapter has no hints: the hint panel stays closed");
        return false;
    }
    // Starts from the last hint, which stands if the loop finds none locked. With five hints of
    // which the first two are unlocked the loop sets index 2; with all five unlocked it stays 4.
    currentIndex = static_cast<int>(tips->size()) - 1;
    for (size_t index = 0; index < tips->size(); ++index)
        if (!(*tips)[index]->unlock) {
            currentIndex = static_cast<int>(index);
            break;
        }
    currentTip = (*tips)[static_cast<size_t>(currentIndex)];
    return true;
}

void AdTipManager::FillTip() {
    if (!currentTip) return;
    const bool unlocked = currentTip->unlock;
    SetShown(showBtn.get(), !unlocked);
    SetShown(tipbj.get(), !unlocked);
    SetShown(tipInfoText.get(), unlocked);
    const AdTipData& tip = currentTip->tipData;
    // A locked hint passes null here and for the picture below, so the sprites of the hint shown
    // before it do not stay set. The text is not cleared, only hidden.
    if (emojiImg)
        emojiImg->SetOverrideSprite(unlocked ? AssetsManager::ResourcesLoadTipEmojiSprite(tip.TipEmojiName) : nullptr);
    if (tipImg) tipImg->SetOverrideSprite(unlocked ? AssetsManager::ResourcesLoadTipSprite(tip.TipImageName) : nullptr);
    if (tipInfoText && unlocked) tipInfoText->SetText(tip.TipInfo);
}

void AdTipManager::UpdatePagingButtons() {
    const std::vector<std::shared_ptr<Data>>* tips = ChapterTips();
    const int count = tips ? static_cast<int>(tips->size()) : 0;
    // Paging forward needs the hint on display to be unlocked. With four hints, an unlocked hint
    // at index 2 shows the button (2 < 3), and index 3 hides it.
    SetShown(nextBtn.get(), currentTip && currentTip->unlock && currentIndex < count - 1);
    SetShown(preBtn.get(), currentIndex > 0);
}

void AdTipManager::SetSettingsButtonShown(bool shown) {
    ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
    if (manager && manager->btnSettings) manager->btnSettings->SetActive(shown);
}

void AdTipManager::FadeIn() {
    // Back closes the panel through Hide, the same path as the close button, and Hide takes the
    // registration away again.
    BackKeyPanels::Opened(*this, [this] { Hide(); });
    SetSettingsButtonShown(false);
    if (cg) Common::HandyMethods::DOFade(*cg, 1, kShowSeconds, true, true);
}

void AdTipManager::Show() {
    // Chosen before anything else changes, so a chapter without hints gets no banner and keeps its
    // inventory bar.
    if (!ChooseCurrentTip()) return;
    AdPluginBridge::ShowBanner();
    isShowing = true;
    SetItemsBarShown(false);
    FillTip();
    UpdatePagingButtons();
    FadeIn();
}

void AdTipManager::Hide() {
    AdPluginBridge::HideBanner();
    BackKeyPanels::Closed(*this);
    isShowing = false;
    SetItemsBarShown(true);
    // The fade can outlast this object, so the callback holds a Ref and checks it instead of
    // relying on a bare this.
    auto faded = [self = engine::Ref(this)] {
        if (!self) return;
        SetSettingsButtonShown(true);
        // The idle minute starts when the panel has gone, not when it was opened.
        if (ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance()) {
            manager->startTipTime = true;
            manager->RestartIdleClock();
        }
    };
    // Without a canvas group there is no fade to wait for; the callback runs directly, so the
    // settings button and the idle clock still come back.
    if (cg)
        Common::HandyMethods::DOFade(*cg, 0, kHideSeconds, false, false, std::nullopt, faded);
    else
        faded();
}

void AdTipManager::RequestTipAdvert() {
    engine::Analytics::CustomEvent("ShowAdTip");
    // Passing this object as the owner lets AdMgr drop the reward if the panel is gone by then,
    // which the captured this depends on.
    AdMgr::Instance().ShowMediationRewardAd(*this, [this] { ShowTip(); });
}

void AdTipManager::ShowTip() {
    if (!currentTip) {
        engine::Log::Error("A hint reward arrived with no hint on display: nothing is unlocked");
        return;
    }
    // Unlocks the hint on display when the reward arrives, which need not be the one shown when
    // the video was requested.
    currentTip->unlock = true;
    FillTip();
    UpdatePagingButtons();
    SaveData();
}

void AdTipManager::ChangeTip(bool isNext) {
    const std::vector<std::shared_ptr<Data>>* tips = ChapterTips();
    const int next = currentIndex + (isNext ? 1 : -1);
    // Checked before anything is assigned: going back from index 0 gives -1, and the index and the
    // hint stay as they were.
    if (!tips || next < 0 || next >= static_cast<int>(tips->size())) {
        engine::Log::Error("There is no hint " + std::to_string(next) + " in this chapter: the panel stays on hint " +
                           std::to_string(currentIndex));
        return;
    }
    currentIndex = next;
    currentTip = (*tips)[static_cast<size_t>(next)];
    FillTip();
    UpdatePagingButtons();
}

void AdTipManager::ShowAndUnlock() {
    if (!ChooseCurrentTip()) return;
    isShowing = true;
    // Read before the unlock below overwrites it, so a hint that was already unlocked causes no
    // needless save.
    const bool wasLocked = !currentTip->unlock;
    currentTip->unlock = true;
    FillTip();
    if (wasLocked) SaveData();
    UpdatePagingButtons();
    FadeIn();
}
