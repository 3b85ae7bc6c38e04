#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/tween/Tweens.h"
#include "util/MyTimerManager.h"

using namespace engine;

namespace {

class MyTimerManagerTest : public ::testing::Test {
public:
    // Frames of 0.1 s: the clock reads whole tenths.
    void Frames(int n) { rt.StepFrames(n, 0.1); }
    HeadlessRuntime rt;
    std::vector<std::string> calls;
    auto Record(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace

TEST_F(MyTimerManagerTest, FrameDelayOfZeroRunsInsideTheCallAndOfOneOnTheNextFrame) {
    rt.Step();
    MyTimerManager::DelayedFrameMethod(0, Record("zero"));
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1"}));
    MyTimerManager::DelayedFrameMethod(1, Record("one"));
    MyTimerManager::DelayedFrameMethod(3, Record("three"));
    MyTimerManager::DelayedFrameMethod(-2, Record("negative"));
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1", "negative@1", "one@2", "three@4"}));
}

TEST_F(MyTimerManagerTest, RepeatRunsEachPeriodThenTheOverActionInTheSameFrame) {
    std::vector<double> at;
    MyTimerManager::Delay(
        0.5f, 3, [&] { at.push_back(Time::timeAsDouble()); }, [&] { at.push_back(-Time::timeAsDouble()); });
    Frames(20);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.5, 1e-9);
    EXPECT_NEAR(at[1], 1.0, 1e-9);
    EXPECT_NEAR(at[2], 1.5, 1e-9);
    EXPECT_NEAR(at[3], -1.5, 1e-9) << "the over action follows the last period at once";
}

TEST_F(MyTimerManagerTest, RepeatWithNoPeriodsRunsOnlyTheOverActionAtOnce) {
    MyTimerManager::Delay(1, 0, Record("every"), Record("over"));
    EXPECT_EQ(calls, (std::vector<std::string>{"over@0"}));
    Frames(30);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MyTimerManagerTest, DelayOnceOfZeroNeverRunsInsideTheCall) {
    class Caller : public Component {
    public:
        MyTimerManagerTest* test = nullptr;
        bool ranInside = false;
        void Update() override {
            if (Time::frameCount() != 2) return;
            MyTimerManager::DelayOnce(0, test->Record("zero"));
            ranInside = !test->calls.empty();
        }
    };
    Caller& caller = GameObject::Create("caller").AddComponent<Caller>();
    caller.test = this;
    Frames(3);
    EXPECT_FALSE(caller.ranInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@2"})) << "a later update of the same frame";
}

TEST_F(MyTimerManagerTest, DelayOnceFollowsGameTimeAndIgnoresKillsByTarget) {
    MyTimerManager::DelayOnce(1.0f, Record("late"));
    Frames(9);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::Kill(static_cast<const Object*>(nullptr)), 0);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late@10"}));
}

TEST_F(MyTimerManagerTest, NullActionsAreSkippedAndANegativeDelayActsAsZero) {
    LogCapture log;
    MyTimerManager::DelayOnce(0.1f, nullptr);
    MyTimerManager::DelayedFrameMethod(1, nullptr);
    MyTimerManager::Delay(0.1f, 2, nullptr, nullptr);
    MyTimerManager::DelayOnce(-1, Record("negative"));
    EXPECT_TRUE(calls.empty());
    Frames(5);
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;
    EXPECT_EQ(calls, (std::vector<std::string>{"negative@1"}));
}

TEST_F(MyTimerManagerTest, APendingDelayOnceSurvivesASceneChangeButSkipsADeadOwner) {
    Scene chapter = rt.runtime().CreateScene("chapter", 3);
    rt.runtime().SetActiveScene(chapter);
    GameObject& room = GameObject::Create("room");
    MyTimerManager::DelayOnce(1.0f, Record("plain"));
    MyTimerManager::DelayOnce(1.0f, Record("owned"), room);
    MyTimerManager::DelayedFrameMethod(50, Record("frames"), room);
    Frames(2);
    rt.runtime().UnloadScene(chapter);
    rt.runtime().SetActiveScene(rt.runtime().CreateScene("next", 4));
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain@10"}))
        << "the owned action's owner is gone, and the frame timer ended with the manager's scene";
}

TEST_F(MyTimerManagerTest, AnOwnedActionRunsWhileItsOwnerLives) {
    GameObject& owner = GameObject::Create("owner");
    MyTimerManager::DelayOnce(0.2f, Record("owned"), owner);
    MyTimerManager::DelayedFrameMethod(1, Record("frame"), owner);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame@1", "owned@2"}));
}
