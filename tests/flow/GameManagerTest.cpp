/*
 * Checks which events the game raises for start, pause, quit and for the application's own pause
 * and focus, and what an open puzzle view does to the settings button. The first group runs on a
 * bare headless runtime, where listeners turn each event into a word in one list, so a single
 * comparison covers both content and order. The second group enters a chapter through the flow
 * fixture, because it needs the global manager and its button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/GameManager.h"
#include "flow/RegisterSettingHide.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

class GameManagerEvents : public ::testing::Test {
protected:
    // Members are built in declaration order, so the runtime exists before `listener` is created,
    // and `heard` before any callback can push to it.
    HeadlessRuntime runtime;
    GameObject& listener = GameObject::Create("Listener");
    std::vector<std::string> heard;

    GameManagerEvents() {
        GameManager::OnGameStart.AddListener(listener, [this] { heard.push_back("start"); });
        GameManager::OnGamePause.AddListener(listener, [this] { heard.push_back("pause"); });
        GameManager::OnGameQuit.AddListener(listener, [this] {
            // The platform's flag is read inside the callback, so the recorded word tells whether
            // the quit request had already been made when the event ran.
            heard.push_back(runtime.runtime().platform().quitRequested() ? "quit after the request" : "quit first");
        });
        GameManager::OnAppPause.AddListener(listener, [this](bool on) { heard.push_back(on ? "paused" : "resumed"); });
        GameManager::OnAppFocus.AddListener(listener, [this](bool on) { heard.push_back(on ? "focus" : "no focus"); });
    }
};

}  // namespace

TEST_F(GameManagerEvents, StartGameIsGatedByIsInit) {
    LogCapture log;
    // `IsInit` has not been set yet, so this call raises no event and logs nothing; once it is
    // set, the same call gives exactly one of each.
    GameManager::StartGame();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.lines.empty());
    GameManager::Instance().IsInit = true;
    GameManager::StartGame();
    EXPECT_EQ(heard, std::vector<std::string>{"start"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "<color=#00FF00>开始进入游戏</color>");
}

TEST_F(GameManagerEvents, PauseAndQuitRaiseTheirEventsInOrder) {
    LogCapture log;
    GameManager::PauseGame();
    GameManager::QuitGame();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "quit after the request"}));
    // The one line comes from the pause; quitting adds none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "<color=#FFEB04>暂停游戏</color>");
}

TEST_F(GameManagerEvents, TheApplicationsPauseAndFocusReachTheListeners) {
    // Called for its effect and not its value: the manager is obtained before the runtime sends
    // its messages.
    GameManager::Instance();
    runtime.runtime().SendApplicationPause(true);
    runtime.runtime().SendApplicationFocus(false);
    runtime.runtime().SendApplicationPause(false);
    runtime.runtime().SendApplicationFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "no focus", "resumed", "focus"}));
}

TEST_F(GameManagerEvents, AListenerGoesWithItsOwner) {
    GameObject::Destroy(&listener);
    // A frame passes between destroying the owner and raising the events, so the check concerns an
    // owner that is already gone.
    runtime.StepFrames(1);
    GameManager::Instance().IsInit = true;
    GameManager::StartGame();
    GameManager::PauseGame();
    EXPECT_TRUE(heard.empty());
}

namespace {

// A puzzle view in chapter 1 of the flow fixture.
class SettingHide : public flowtest::GameFlow {
protected:
    SettingHide() {
        Enter(3);
        view = &GameObject::Create("PuzzleView");
        // Switched off before the component is added, so that opening the view in a test is the
        // component's first activation.
        view->SetActive(false);
        view->AddComponent<RegisterSettingHide>();
    }
    GameObject& settingsButton() const { return *manager().btnSettings; }

    GameObject* view = nullptr;
};

}  // namespace

TEST_F(SettingHide, AnOpenPuzzleViewHidesTheSettingsButtonAndHoldsTheIdleClock) {
    ASSERT_TRUE(settingsButton().activeSelf());
    view->SetActive(true);
    // No frame is stepped after `SetActive`, so the flag and the button have to change within the
    // activation itself.
    EXPECT_TRUE(manager().inMiniGame);
    EXPECT_FALSE(settingsButton().activeSelf());
    view->SetActive(false);
    EXPECT_FALSE(manager().inMiniGame);
    EXPECT_TRUE(settingsButton().activeSelf());
}

TEST_F(SettingHide, ClosingAfterTheManagerIsGoneTouchesNothing) {
    view->SetActive(true);
    GameObject::Destroy(&manager().gameObject());
    Step();
    // The capture starts after the manager has gone, so it holds only what closing the view logs.
    LogCapture log;
    view->SetActive(false);
    EXPECT_EQ(ScenesGlobalManager::TryInstance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
