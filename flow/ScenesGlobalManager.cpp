/*
 * Carries the player from the title into a chapter, from one chapter to the next and back to the
 * title. Entry and chapter change both record the new index and save before LoadSceneAsync loads
 * the shell scene and then its content. ChapterContentReady then runs the caller's completion
 * step, which starts the chapter manager. The index, camera and chapter manager are static and
 * outlive an instance, while the transition callbacks hold a Ref to the instance and check it.
 * Update measures idle time and may offer a hint. IsChapterIndex guards entry, chapter change and
 * the loaded record.
 */
#include "flow/ScenesGlobalManager.h"

#include <string>

#include "dialogue/ConversationRecap.h"
#include "dialogue/DialogSystem.h"
#include "dialogue/UIAnim.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "flow/MissingChapterNotice.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/AssetsManager.h"
#include "media/VideoManager.h"
#include "persistence/DataManager.h"
#include "persistence/SaveSystem.h"
#include "services/AdTipManager.h"
#include "services/NeedTipPanel.h"
#include "util/Debug_Vorn.h"

using engine::Tweens;

namespace {

constexpr const char* kEnterWaveProperty = "_RoundWaveStrength";

// Callers may pass no callback, and calling an empty std::function throws.
void Run(const ScenesGlobalManager::Action& action) {
    if (action) action();
}

UIPlayerItemsListCtrl* ItemsBar() { return SceneUIManager::Instance().PlayerItemsListCtrl.get(); }

void InitItemsBar() {
    if (UIPlayerItemsListCtrl* bar = ItemsBar()) {
        bar->Init();
    } else {
        engine::Log::Error("SceneUIManager has no PlayerItemsListCtrl: the inventory bar is not initialised");
    }
}

}  // namespace

void ScenesGlobalManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    MainCam = engine::Camera::main();
    // The main camera rides on this object: a child camera wakes after its parent does.
    if (!MainCam) {
        // The search includes inactive cameras and does not stop at a match, so the last one
        // tagged MainCamera is kept.
        for (engine::Camera* camera : gameObject().GetComponentsInChildren<engine::Camera>(true))
            if (camera->gameObject().CompareTag("MainCamera")) MainCam = camera;
    }
    LoadData();
    SaveSystem::OnSave.AddListener(*this, [this] { RestartIdleClock(); });
    if (GameOverBtn) GameOverBtn->onClick.AddListener(*this, [] { engine::ChannelSdk::Exit(); });
    ShowGameButtons(false);
}

void ScenesGlobalManager::ShowGameButtons(bool shown) {
    for (const engine::Ref<engine::GameObject>& button : gameButtons)
        if (button) button->SetActive(shown);
}

// The test entry waits for Start: the chapter content it starts lies in the same scene and must
// have woken first.
void ScenesGlobalManager::Start() {
    if (!isTest) return;
    InitGameManagers();
    currentSceneIndex = engine::SceneManager::GetActiveScene().buildIndex();
    ShowGameButtons(true);
    // Content already in the scene, or a scene that is no chapter, starts directly; only an empty
    // chapter shell asks for a bundle. An empty shell at build index 4 asks for chapter 2.
    if (engine::GameObject::FindWithTag("Scene") || !IsChapterIndex(currentSceneIndex)) {
        GetCurrentSceneManager();
        InitItemsBar();
        return;
    }
    // A shipped chapter scene is a shell: its content comes from the chapter's bundle, as on entry.
    const int index = currentSceneIndex;
    AssetsManager::AbLoadScene(
        index - 2,
        [] {
            GetCurrentSceneManager();
            InitItemsBar();
        },
        [index] { MissingChapterNotice::Show(index - 2); });
}

void ScenesGlobalManager::Update() { RunIdleHintClock(); }

bool ScenesGlobalManager::IsChapterIndex(int index) {
    // The build's scene count is a second upper limit: with 5 scenes in the build, 2 to 4 pass and
    // 5 does not, though it is below 7.
    return index >= kGuideSceneIndex && index <= kLastChapterSceneIndex &&
           index < engine::SceneManager::sceneCountInBuildSettings();
}

void ScenesGlobalManager::LoadData() {
    // The record is stored under this object's name, which SaveData uses too, so renaming the
    // object would cut off existing progress.
    std::optional<SceneGlobalData> saved = SaveSystem::LoadFromJSON<SceneGlobalData>(gameObject().name());
    if (saved && !IsChapterIndex(saved->currentSceneIndex)) {
        // A record naming no chapter would resume nowhere: start over as after a fresh install.
        engine::Log::Error("The saved chapter index " + std::to_string(saved->currentSceneIndex) +
                           " is not a chapter of this build: the game starts at the guide chapter");
        saved.reset();
    }
    data = saved ? *saved : SceneGlobalData{};
    currentSceneIndex = data.currentSceneIndex;
}

void ScenesGlobalManager::SaveData() {
    data.currentSceneIndex = currentSceneIndex;
    SaveSystem::SaveByJSON(Instance().gameObject().name(), data, true);
}

void ScenesGlobalManager::InitGameManagers() {
    // These run before the chapter manager starts, since its LoadSceneData asks AdTipManager for
    // hints and its conversations ask DialogSystem what was played.
    DataManager::Init();
    SceneUIManager::Instance().Init();
    DialogSystem::Instance().Init();
    AdTipManager::Instance().Init();
    ConversationRecap::Instance().LoadData();
}

void ScenesGlobalManager::EnterGameScene(int num) {
    if (!IsChapterIndex(num)) {
        engine::Log::Error("Build scene " + std::to_string(num) + " is not a chapter: the game is not entered");
        return;
    }
    ScenesGlobalManager& manager = Instance();
    manager.isGaming = true;
    InitGameManagers();
    engine::Material* material = manager.enterFadeImg ? manager.enterFadeImg->material() : nullptr;
    if (!material) {
        engine::Log::Error("The entry picture or its material is missing: the game is entered without the transition");
        manager.LoadEnteredChapter(num);
        return;
    }
    manager.enterFadeImg->gameObject().SetActive(true);
    // Loading starts only when the tween completes; the Ref covers a manager destroyed in the
    // meantime.
    Tweens::Float(*material, kEnterWaveProperty, 0.2f, 1).OnComplete([self = engine::Ref(&manager), num] {
        if (self) self->LoadEnteredChapter(num);
    });
}

void ScenesGlobalManager::LoadEnteredChapter(int num) {
    // Index and save precede the load, so a run that breaks off while loading resumes in this
    // chapter.
    currentSceneIndex = num;
    SaveData();
    StartRoutine(LoadSceneAsync(
        num,
        [self = engine::Ref(this)] {
            if (self) self->AfterEntry();
        },
        false, nullptr));
}

void ScenesGlobalManager::FadeOutEnterPicture() {
    // Both AfterEntry and the missing-content path call this, and an entry made without the
    // picture passes through with no effect.
    if (!enterFadeImg || !enterFadeImg->gameObject().activeSelf()) return;
    Tweens::Fade(*enterFadeImg, 0, 0.5f).OnComplete([fade = enterFadeImg] {
        if (fade) fade->gameObject().SetActive(false);
    });
}

void ScenesGlobalManager::AfterEntry() {
    FadeOutEnterPicture();
    GetCurrentSceneManager();
    InitItemsBar();
    UIPlayerItemsListCtrl* bar = ItemsBar();
    // Only entry from the title comes here; LoadNextScene passes GetCurrentSceneManager instead.
    // The search follows the bar's Init, so an item the bar already holds is not added twice.
    if (bar && currentSceneIndex == kLastChapterSceneIndex &&
        !bar->FindUIItemByID(UIPlayerItemsListCtrl::kTravellingItem))
        bar->AddUIItem(UIPlayerItemsListCtrl::kTravellingItem, nullptr, true, false);
    startTipTime = true;
    Utility::Debug_Vorn::LogCor("进入第" + std::to_string(currentSceneIndex) + "场景", engine::Color::yellow());
}

void ScenesGlobalManager::LoadNextScene(bool isFade, Action onFadeOver) {
    // Counted from the active scene, not from currentSceneIndex: in build scene 4 next is 5, and
    // in 7 it is 8, which is refused.
    const int next = engine::SceneManager::GetActiveScene().buildIndex() + 1;
    if (!IsChapterIndex(next)) {
        engine::Log::Error("There is no chapter after build scene " + std::to_string(next - 1) +
                           ": the chapter change is refused and the save is kept");
        return;
    }
    ScenesGlobalManager& manager = Instance();
    manager.startTipTime = false;
    engine::Log::Info(std::to_string(currentSceneIndex));
    // Kept as a callback so that items, index and save stay those of the old chapter until the
    // fade-in calls it; without a fade it runs at once.
    auto load = [self = engine::Ref(&manager), next, isFade, onFadeOver] {
        if (!self) return;
        ClearSceneItems();
        currentSceneIndex = next;
        SaveData();
        // Nothing to collect here: the old chapter's objects are freed when its scene unloads.
        self->StartRoutine(LoadSceneAsync(next, GetCurrentSceneManager, isFade, onFadeOver));
    };
    if (isFade && manager.sceneChangeAnimator) {
        manager.sceneChangeAnimator->FadeIn(nullptr, load, 1);
    } else {
        if (isFade)
            engine::Log::Error("ScenesGlobalManager has no sceneChangeAnimator: the chapter change is not faded");
        load();
    }
}

void ScenesGlobalManager::ClearSceneItems() {
    if (UIPlayerItemsListCtrl* bar = ItemsBar()) bar->SceneClean();
}

// The callbacks are taken by value because the routine can go on after its caller has returned,
// when references could be dangling.
engine::Routine ScenesGlobalManager::LoadSceneAsync(int index, Action OnLoadCompleted, bool isFade, Action onFadeOver) {
    ScenesGlobalManager& manager = Instance();
    engine::SceneLoadOperation& operation = engine::SceneManager::LoadSceneAsync(index);
    if (!operation.isDone()) co_await engine::NextFrame{};
    operation.OnCompleted(manager, [self = engine::Ref(&manager), index, OnLoadCompleted, isFade, onFadeOver] {
        // In a chapter the way back and the hints are there, even when its content is missing.
        if (self) self->ShowGameButtons(true);
        AssetsManager::AbLoadScene(
            index - 2,
            [self, OnLoadCompleted, isFade, onFadeOver] {
                if (self) self->ChapterContentReady(OnLoadCompleted, isFade, onFadeOver);
            },
            [self, index] {
                // The entry picture would cover the notice and the way back for good.
                if (self) self->FadeOutEnterPicture();
                MissingChapterNotice::Show(index - 2);
            });
    });
}

void ScenesGlobalManager::ChapterContentReady(const Action& OnLoadCompleted, bool isFade, const Action& onFadeOver) {
    SceneUIManager::Instance().BlackMaskFade(0, 0.5f, engine::Color::black());
    startTipTime = true;
    // The chapter manager starts before FadeOut, so the chapter is set up before the transition
    // begins to clear. onFadeOver belongs to the fade, so a load without one does not run it.
    Run(OnLoadCompleted);
    if (isFade && sceneChangeAnimator) sceneChangeAnimator->FadeOut(nullptr, onFadeOver, 2);
    Utility::Debug_Vorn::LogCor("关卡加载完成", engine::Color::blue());
}

void ScenesGlobalManager::GetCurrentSceneManager() {
    ScenesGlobalManager& manager = Instance();
    // Index 2 hides the button and 3 to 7 show it. This comes before the content is looked up, so
    // it holds even if that fails.
    if (manager.btnSettings) manager.btnSettings->SetActive(currentSceneIndex > kGuideSceneIndex);
    engine::GameObject* content = engine::GameObject::FindWithTag("Scene");
    SceneManagerBase* sceneManager = content ? content->GetComponent<SceneManagerBase>() : nullptr;
    if (!sceneManager) {
        engine::Log::Error(content ? "The object tagged \"Scene\" has no chapter manager"
                                   : "No object is tagged \"Scene\": the chapter cannot start");
        return;
    }
    // Stored before Init, so code that Init runs can already reach the current manager.
    currentSceneManager = sceneManager;
    sceneManager->Init();
    engine::Log::Info("InitSceneManager");
}

void ScenesGlobalManager::BackToEnter() {
    isGaming = false;
    engine::SceneManager::LoadScene(kTitleSceneIndex);
    // The object is kept across scene loads, so it has to be destroyed here or it would remain
    // beside the title scene's own manager.
    engine::GameObject::Destroy(&gameObject());
}

void ScenesGlobalManager::RestartIdleClock() { lastSaveTime = static_cast<float>(engine::Time::time()); }

void ScenesGlobalManager::RunIdleHintClock() {
    if (!startTipTime) return;
    const float now = static_cast<float>(engine::Time::time());
    if (IdleClockHeld()) {
        // A hold moves the start along, so play gets a full new minute after it ends.
        lastSaveTime = now;
        return;
    }
    // With a start at 100, nothing happens at 160; the first frame past 160 goes on.
    if (now - lastSaveTime <= kIdleHintSeconds) return;
    AdTipManager::Data* tip = AdTipManager::Instance().GetUnlockAdTip();
    // The clock stops after one round, even when there is no hint to offer, until startTipTime is
    // set again, as a chapter load does.
    startTipTime = false;
    lastSaveTime = now;
    if (tip) NeedTipPanel::Instance().Show();
}

// The conditions in the order the game tests them.
bool ScenesGlobalManager::IdleClockHeld() const {
    // A manager that does not exist gives null here and so does not hold the clock.
    NeedTipPanel* prompt = NeedTipPanel::TryInstance();
    DialogSystem* dialog = DialogSystem::TryInstance();
    VideoManager* video = VideoManager::TryInstance();
    AdTipManager* hints = AdTipManager::TryInstance();
    return (prompt && prompt->noShow) || !isGaming || (dialog && dialog->isShowDialogUI) ||
           (video && video->isPlaying) || inMiniGame || (hints && hints->isShowing) || isUsingCCDPhoto;
}

std::vector<std::string> ScenesGlobalManager::SaveNames() const { return {gameObject().name()}; }
