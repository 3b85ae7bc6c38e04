/*
 * Checks the clock that offers a hint once more than sixty seconds have passed since it last
 * started. Tests measure from `restartedAt`, the game time of that start, and run to the exact
 * frame on either side of the limit. The constructor enters the chapter and saves once, which
 * gives a known start; tests then move it by saving again, by holding a condition or by closing
 * the prompt.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dialogue/DialogSystem.h"
#include "engine/tween/Tweens.h"
#include "media/VideoManager.h"
#include "persistence/SaveSystem.h"
#include "services/AdTipManager.h"
#include "services/NeedTipPanel.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

// In chapter 1, whose two hints are locked, with the clock just restarted by a save.
class IdleHintClock : public flowtest::GameFlow {
protected:
    IdleHintClock() {
        Enter(3);
        RestartBySave();
    }

    // A throwaway record is enough to restart the clock. The assertion confirms that the manager
    // noted the same moment as the test; it keeps that time as a float, hence the cast.
    void RestartBySave() {
        SaveSystem::SaveByJSON("Probe", 1, false);
        restartedAt = Now();
        ASSERT_EQ(manager().lastSaveTime, static_cast<float>(restartedAt));
    }

    // Runs until exactly `seconds` after the restart.
    void RunTo(double seconds) { Advance(restartedAt + seconds - Now()); }

    // A fade-in begins at alpha 0, so a running tween counts as shown too. The prompt therefore
    // counts as gone only when its fade-out has finished.
    bool PromptShown() const {
        const CanvasGroup& cg = *NeedTipPanel::Instance().cg;
        return cg.alpha() > 0 || Tweens::IsTweening(&cg);
    }

    double restartedAt = 0;
};

}  // namespace

TEST_F(IdleHintClock, ThePromptComesOnlyWhenMoreThanSixtySecondsHavePassed) {
    ASSERT_TRUE(manager().startTipTime);
    // 480 frames of 1/8 s land exactly on 60 s, where the limit is reached but not passed. Frame
    // 481, at 60.125 s, is the first beyond it.
    RunTo(60);
    EXPECT_FALSE(PromptShown()) << "60 s is not more than 60 s";
    Step();
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(manager().startTipTime) << "offered once, then the clock stays off";
    EXPECT_EQ(manager().lastSaveTime, static_cast<float>(Now()));
}

TEST_F(IdleHintClock, ThePromptFadesInAndOutOverFourTenthsOfASecond) {
    const CanvasGroup& cg = *NeedTipPanel::Instance().cg;
    RunTo(60 + kFrame);
    ASSERT_TRUE(PromptShown());
    EXPECT_FALSE(cg.interactable());
    // Tenths of a second from here, so that 0.4 s falls on a frame.
    runtime->StepFrames(3, 0.1);
    // At 0.3 s of the 0.4 s fade the alpha is still short of 1; the fourth step completes it and
    // turns input on.
    EXPECT_LT(cg.alpha(), 1);
    EXPECT_FALSE(cg.interactable()) << "input only once fully shown";
    runtime->StepFrames(1, 0.1);
    EXPECT_FLOAT_EQ(cg.alpha(), 1);
    EXPECT_TRUE(cg.interactable());

    NeedTipPanel::Instance().Quit();
    EXPECT_FALSE(cg.interactable()) << "input off at once";
    runtime->StepFrames(3, 0.1);
    EXPECT_GT(cg.alpha(), 0);
    runtime->StepFrames(1, 0.1);
    EXPECT_FLOAT_EQ(cg.alpha(), 0);
}

TEST_F(IdleHintClock, ASaveStartsTheMinuteAgain) {
    RunTo(50);
    // The start moves to the 50 s mark, so the next run ends 110 s after the first start and still
    // shows no prompt.
    RestartBySave();
    RunTo(60);
    EXPECT_FALSE(PromptShown());
    RunTo(60 + kFrame);
    EXPECT_TRUE(PromptShown());
}

TEST_F(IdleHintClock, EachConditionHoldsTheClockWhileItLasts) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    // Each row switches one condition on or off, and the loop puts all of them through the same
    // steps.
    const Case cases[] = {
        {"the prompt's do-not-show option", [](bool on) { NeedTipPanel::Instance().noShow = on; }},
        {"not in the game", [this](bool on) { manager().isGaming = !on; }},
        {"the dialogue box", [](bool on) { DialogSystem::Instance().isShowDialogUI = on; }},
        {"a cut-scene", [](bool on) { VideoManager::Instance().isPlaying = on; }},
        {"a puzzle view", [this](bool on) { manager().inMiniGame = on; }},
        {"the hint panel", [](bool on) { AdTipManager::Instance().isShowing = on; }},
        {"the photo viewer", [this](bool on) { manager().isUsingCCDPhoto = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        // One second past the limit, so a missing prompt can only be due to the condition being
        // held.
        RunTo(61);
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(manager().lastSaveTime, static_cast<float>(Now())) << "the clock keeps restarting";
        c.set(false);
        // The clock kept restarting while the condition held, so its last start is the present
        // time and a full minute follows.
        restartedAt = Now();
        RunTo(60);
        EXPECT_FALSE(PromptShown());
        Step();
        EXPECT_TRUE(PromptShown()) << "60 s after the condition ended";
        NeedTipPanel::Instance().Quit();
        Advance(0.5);
        // Half a second covers the 0.4 s fade-out. The next start is read from the manager,
        // because the clock need not have restarted at the end of that wait.
        restartedAt = manager().lastSaveTime;
        ASSERT_TRUE(manager().startTipTime) << "closing the prompt restarts the clock";
    }
}

TEST_F(IdleHintClock, WithEveryHintUnlockedNothingIsOfferedAndTheClockStaysOff) {
    // These are the chapter's two hints. With both unlocked the limit switches the clock off
    // without a prompt, and it is still off at 200 s.
    AdTipManager::Instance().UnlockTipById(101);
    AdTipManager::Instance().UnlockTipById(102);
    restartedAt = Now();
    RunTo(60 + kFrame);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(manager().startTipTime);
    RunTo(200);
    EXPECT_FALSE(PromptShown());
}

using flowtest::GameFlow;

TEST_F(GameFlow, TheIdleClockIsOffOnTheTitleAndWhileAChapterLoads) {
    EXPECT_FALSE(manager().startTipTime);
    Enter(2);
    ASSERT_TRUE(manager().startTipTime);
    ScenesGlobalManager::LoadNextScene(true, nullptr);
    EXPECT_FALSE(manager().startTipTime);
    // The next chapter's content comes between 1 s and 1.375 s after the call, which is where the
    // three extra frames end.
    Advance(1);
    EXPECT_FALSE(manager().startTipTime) << "off until the next chapter's content exists";
    Step(3);
    EXPECT_TRUE(manager().startTipTime);
}
