/*
 * Checks the three timers of MyTimerManager: DelayedFrameMethod counts frames, DelayOnce waits for
 * seconds of game time, and Delay repeats an action and then runs a closing one. Each takes an
 * owner, and its action must not run once that owner is destroyed. The fixture moves the clock in
 * steps of 0.1 s, and Record notes a name with the frame it ran in, so a test compares both order
 * and time.
 */
#include <gtest/gtest.h>

#include <functional>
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
    // Owns the timers of a test; it lives in the scene that stays loaded.
    GameObject& timers = GameObject::Create("timers");
    std::vector<std::string> calls;
    // The frame number is read when the action runs, not when it is made, so "late@10" means that
    // it ran in frame 10.
    auto Record(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace

TEST_F(MyTimerManagerTest, FrameDelayOfZeroRunsInsideTheCallAndOfOneOnTheNextFrame) {
    // Moves to frame 1, so that an action run inside the call shows as @1.
    rt.Step();
    MyTimerManager::DelayedFrameMethod(timers, 0, Record("zero"));
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1"}));
    MyTimerManager::DelayedFrameMethod(timers, 1, Record("one"));
    MyTimerManager::DelayedFrameMethod(timers, 3, Record("three"));
    MyTimerManager::DelayedFrameMethod(timers, -2, Record("negative"));
    Frames(3);
    // The negative delay was started last but comes before "one", because it ran inside its call.
    // "three" was started in frame 1 and is due in frame 1 + 3 = 4.
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1", "negative@1", "one@2", "three@4"}));
}

TEST_F(MyTimerManagerTest, RepeatRunsEachPeriodThenTheOverActionInTheSameFrame) {
    std::vector<double> at;
    // The over action stores the time with a minus sign, so one list shows both kinds and their
    // order.
    MyTimerManager::Delay(
        timers, 0.5f, 3, [&] { at.push_back(Time::timeAsDouble()); }, [&] { at.push_back(-Time::timeAsDouble()); });
    // 2 s, well past the third period at 1.5 s, so a fourth would be caught.
    Frames(20);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.5, 1e-9);
    EXPECT_NEAR(at[1], 1.0, 1e-9);
    EXPECT_NEAR(at[2], 1.5, 1e-9);
    EXPECT_NEAR(at[3], -1.5, 1e-9) << "the over action follows the last period at once";
}

TEST_F(MyTimerManagerTest, RepeatWithNoPeriodsRunsOnlyTheOverActionAtOnce) {
    // With a count of 0 there is nothing to wait for: the over action runs inside the call, in
    // frame 0, and the period is never used.
    MyTimerManager::Delay(timers, 1, 0, Record("every"), Record("over"));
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
            // Starts the timer once, from within an update, where a zero delay could most easily
            // run too early.
            if (Time::frameCount() != 2) return;
            MyTimerManager::DelayOnce(*this, 0, test->Record("zero"));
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
    MyTimerManager::DelayOnce(timers, 1.0f, Record("late"));
    Frames(9);
    EXPECT_TRUE(calls.empty());
    // The cast picks the overload for objects. The pending timer must not count as a tween without
    // a target, or such a kill would end it.
    EXPECT_EQ(Tweens::Kill(static_cast<const Object*>(nullptr)), 0);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late@10"}));
}

TEST_F(MyTimerManagerTest, NullActionsAreSkippedAndANegativeDelayActsAsZero) {
    LogCapture log;
    MyTimerManager::DelayOnce(timers, 0.1f, nullptr);
    MyTimerManager::DelayedFrameMethod(timers, 1, nullptr);
    MyTimerManager::Delay(timers, 0.1f, 2, nullptr, nullptr);
    // Unlike a negative frame delay, this one does not run inside the call; it waits for the next
    // frame.
    MyTimerManager::DelayOnce(timers, -1, Record("negative"));
    EXPECT_TRUE(calls.empty());
    Frames(5);
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;
    EXPECT_EQ(calls, (std::vector<std::string>{"negative@1"}));
}

TEST_F(MyTimerManagerTest, APendingDelayOnceSurvivesASceneChangeButSkipsADeadOwner) {
    // The room is created while this scene is active and so goes with it; timers stays in the
    // first scene.
    Scene chapter = rt.runtime().CreateScene("chapter", 3);
    rt.runtime().SetActiveScene(chapter);
    GameObject& room = GameObject::Create("room");
    MyTimerManager::DelayOnce(timers, 1.0f, Record("kept"));
    MyTimerManager::DelayOnce(room, 1.0f, Record("owned"));
    // Due after 50 frames, and 62 are run in all, so its absence from the list is not a matter of
    // too little time.
    MyTimerManager::DelayedFrameMethod(room, 50, Record("frames"));
    Frames(2);
    rt.runtime().UnloadScene(chapter);
    rt.runtime().SetActiveScene(rt.runtime().CreateScene("next", 4));
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept@10"}))
        << "the room is gone, and the frame timer ended with the manager's scene";
}

TEST_F(MyTimerManagerTest, AnOwnedActionRunsWhileItsOwnerLives) {
    GameObject& owner = GameObject::Create("owner");
    MyTimerManager::DelayOnce(owner, 0.2f, Record("owned"));
    MyTimerManager::DelayedFrameMethod(owner, 1, Record("frame"));
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame@1", "owned@2"}));
}

namespace {

// Keeps its timers' results in itself, as game components do.
class Ticker : public Component {
public:
    // The list lies outside the component so that it can be read after the component is gone.
    std::vector<std::string>* heard = nullptr;
    int ticks = 0;
    void Tick() {
        ++ticks;
        heard->push_back(name());
    }
};

struct TimerCase {
    const char* kind;
    std::function<void(Ticker&)> start;  // due after one 0.1 s frame
};

}  // namespace

// A timer is started with an owner, never without one.
template <class T>
concept DelayOnceWithoutOwner = requires(typename T::Action action) {
    // Inside a concept a call that does not compile makes the result false and not an error, so a
    // missing overload can be tested. This works only because the type is a template parameter.
    T::DelayOnce(1.0f, action);
};
template <class T>
concept FrameDelayWithoutOwner = requires(typename T::Action action) {
    T::DelayedFrameMethod(1, action);
};
template <class T>
concept RepeatWithoutOwner = requires(typename T::Action action) {
    T::Delay(1.0f, 1, action, action);
};
template <class T>
concept DelayOnceWithOwner = requires(const Object& owner, typename T::Action action) {
    T::DelayOnce(owner, 1.0f, action);
};
static_assert(!DelayOnceWithoutOwner<MyTimerManager> && !FrameDelayWithoutOwner<MyTimerManager> &&
              !RepeatWithoutOwner<MyTimerManager>);
// The counterpart to the checks above: with an owner the same call compiles, so they do not fail
// over a wrong Action type.
static_assert(DelayOnceWithOwner<MyTimerManager>);

TEST_F(MyTimerManagerTest, TimersOfADestroyedOwnerNeverActEvenOnTheFrameItIsMarked) {
    const std::vector<TimerCase> cases = {
        {"DelayOnce", [](Ticker& t) { MyTimerManager::DelayOnce(t, 0.1f, [&t] { t.Tick(); }); }},
        {"DelayedFrameMethod", [](Ticker& t) { MyTimerManager::DelayedFrameMethod(t, 1, [&t] { t.Tick(); }); }},
        {"Delay",
         [](Ticker& t) {
             MyTimerManager::Delay(
                 t, 0.1f, 3, [&t] { t.Tick(); }, [&t] { t.Tick(); });
         }},
    };
    std::vector<std::string> heard;
    for (const TimerCase& c : cases) {
        Ticker& ticker = GameObject::Create(c.kind).AddComponent<Ticker>();
        ticker.heard = &heard;
        c.start(ticker);
        // Destroy only marks the object until the end of the frame, while the timer falls due
        // within that frame. A timer that asked merely whether its owner still exists would run
        // its action here.
        GameObject::Destroy(&ticker.gameObject());
    }
    Frames(1);  // every timer is due now; the owners are freed at its end
    Frames(10);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(MyTimerManagerTest, ARepeatStopsOnceItsOwnerIsGone) {
    std::vector<std::string> heard;
    Ticker& ticker = GameObject::Create("repeat").AddComponent<Ticker>();
    ticker.heard = &heard;
    MyTimerManager::Delay(
        ticker, 0.1f, 5, [&ticker] { ticker.Tick(); }, [&ticker] { ticker.Tick(); });
    Frames(2);
    EXPECT_EQ(ticker.ticks, 2);
    // Destroys the component alone; its game object stays. The owner is the ticker itself, so
    // three of the five periods and the over action must not happen.
    GameObject::Destroy(&ticker);
    Frames(10);
    EXPECT_EQ(heard.size(), 2u) << "no period and no over action after the owner went";
    // Runs inside the call, after 2 + 10 frames, hence frame 12.
    MyTimerManager::DelayedFrameMethod(timers, 0, Record("now"));
    EXPECT_EQ(calls, (std::vector<std::string>{"now@12"})) << "a timer of a live owner still runs";
}
