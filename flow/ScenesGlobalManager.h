#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/SceneGlobalData.h"
#include "persistence/ISaveNames.h"

class SceneManagerBase;
class UIAnim;

// The one object that lives for the whole run once the title scene has been shown: it knows the
// chapter the player is in and keeps it in the global save record, loads chapter scenes with
// their content and transitions, starts each chapter's manager, decides when the settings button
// shows and runs the idle-hint clock. Its object is made by the title scene and survives every
// later scene load until BackToEnter.
//
// Build indices: 0 boot, 1 title ("SceneEnter"), 2 the guide chapter, 3 to 7 chapters 1 to 5.
// Chapter k = index - 2 is a shell scene whose content is the template "Scene" + k of the bundle
// "scene" + k, with the chapter manager on its root tagged "Scene".
class ScenesGlobalManager : public engine::Singleton<ScenesGlobalManager>, public ISaveNames {
public:
    using Action = std::function<void()>;

    static constexpr int kTitleSceneIndex = 1;
    static constexpr int kGuideSceneIndex = 2;
    static constexpr int kLastChapterSceneIndex = 7;
    // Seconds of play without progress before the hint prompt is offered (strictly more).
    static constexpr float kIdleHintSeconds = 60;

    // Whether `index` is the build index of a chapter this build has (the guide chapter to chapter 5).
    static bool IsChapterIndex(int index);

    // ---- set in the scene ----
    bool isTest = false;
    engine::Ref<UIAnim> sceneChangeAnimator;
    engine::Ref<engine::Image> enterFadeImg;
    engine::Ref<engine::GameObject> overBg;
    engine::Ref<engine::Button> GameOverBtn;
    engine::Ref<engine::GameObject> btnSettings;
    // The in-game buttons (back to the title, hints): the interface rides on this manager from the
    // title screen on, and these show only once a chapter is entered, never over the title.
    std::vector<engine::Ref<engine::GameObject>> gameButtons;

    // ---- state ----
    static inline engine::Ref<engine::Camera> MainCam;
    static inline int currentSceneIndex = kGuideSceneIndex;
    static inline engine::Ref<SceneManagerBase> currentSceneManager;
    static inline SceneGlobalData data;

    bool isGaming = false;
    bool startTipTime = false;
    // Game time at the start of the current idle period.
    float lastSaveTime = 0;
    bool inMiniGame = false;
    bool isUsingCCDPhoto = false;

    void Awake() override;
    // In test mode (isTest) starts the chapter scene it lies in: the content in the scene, or else
    // the chapter's bundle content (a chapter launched on its own, without the title screen).
    void Start() override;
    void Update() override;
    std::vector<std::string> SaveNames() const override;

    // Enters the chapter with build index `num` from the title screen (refused with an error line
    // when `num` is not a chapter).
    static void EnterGameScene(int num);
    // Goes to the chapter after the active one (build index + 1), saving it first. Past the last
    // chapter it is refused with an error line: nothing is cleared, saved or loaded.
    static void LoadNextScene(bool isFade, Action onFadeOver);
    // Loads build scene `index`, then its chapter content, then runs `OnLoadCompleted`.
    static engine::Routine LoadSceneAsync(int index, Action OnLoadCompleted, bool isFade, Action onFadeOver);
    // Finds the chapter manager on the "Scene"-tagged object, keeps it and initialises it.
    static void GetCurrentSceneManager();
    // Leaves the chapter for the title scene, which brings a fresh manager; this one is destroyed.
    void BackToEnter();
    // Starts the idle minute again from now (every save does, and closing the hint prompt).
    void RestartIdleClock();

private:
    void ShowGameButtons(bool shown);
    void FadeOutEnterPicture();
    static void SaveData();
    void LoadData();
    static void InitGameManagers();
    void LoadEnteredChapter(int num);
    void AfterEntry();
    void ChapterContentReady(const Action& OnLoadCompleted, bool isFade, const Action& onFadeOver);
    void RunIdleHintClock();
    bool IdleClockHeld() const;
    static void ClearSceneItems();
};
