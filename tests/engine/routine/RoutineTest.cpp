/*
 * Exercises coroutine routines that components own and a scheduler resumes at most once per frame,
 * on a headless runtime stepped by hand. Small coroutines and components write strings, often
 * stamped with the frame number, into a journal; the tests compare it, the handles and the
 * captured log with the expected result. StartRoutine runs a body up to its first wait, and later
 * steps come from the routines pass between Update and LateUpdate. Teardown destroys routines that
 * still wait, so whatever their destructors write to must outlive the runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

// The steady-state test below counts heap allocations made while routines wait. Replacing the
// global allocation functions is the only portable way to see them; outside that window these just
// forward to malloc and free. They stay out of line so that no call site pairs a visible free with new.
namespace {
// Switched by phase hooks in WaitingRoutinesAllocateNothingPerFrame and false everywhere else, so
// other tests pay one extra check per allocation.
bool countingAllocations = false;
size_t allocationCount = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (countingAllocations) ++allocationCount;
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// The nothrow forms too (std::stable_sort's buffer uses them): a sanitizer's own nothrow new would
// otherwise be paired with the free above.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocationCount;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

using Journal = std::vector<std::string>;

std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

bool Has(const Journal& journal, const std::string& line) {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// Journals "<name>~" when the routine frame holding it is destroyed: finished, thrown or stopped.
struct Sentinel {
    Journal* journal;
    std::string name;
    // Runs after a normal end, during unwinding and when a suspended frame is destroyed, so one
    // line proves one cleanup. Each coroutine builds its Sentinel in place; a copy would add a
    // second line.
    ~Sentinel() { journal->push_back(name + "~"); }
};

// Adds nothing to Component. It owns routines, and its type name appears in the log messages that
// tests look for.
class Host : public Component {};

// Journals "<name><i>@<frame>" for each of `steps` steps one frame apart, then "<name>.done@<frame>".
Routine Steps(Journal& journal, std::string name, int steps) {
    // `name` is passed by value so that the coroutine frame keeps its own string; a reference to
    // the caller's temporary would dangle after the first wait. `journal` is a reference and must
    // outlive the frame.
    Sentinel sentinel{&journal, name};
    // With steps = 2, started in frame 0, this gives name0@0, name1@1 and name.done@2: the last
    // line comes one resume after the last numbered step.
    for (int i = 0; i < steps; ++i) {
        journal.push_back(At(name + std::to_string(i)));
        co_await NextFrame{};
    }
    journal.push_back(At(name + ".done"));
}

// Steps every frame until stopped, keeping the frame of its last step.
Routine Forever(Journal& journal, int* lastStep) {
    Sentinel sentinel{&journal, "loop"};
    for (;;) {
        *lastStep = Time::frameCount();
        co_await NextFrame{};
    }
}

Routine Instant(Journal& journal) {
    Sentinel sentinel{&journal, "instant"};
    journal.push_back("instant.body");
    co_return;
}

Routine AwaitOperation(Journal& journal, AsyncOperation& operation, std::string name) {
    Sentinel sentinel{&journal, name};
    // A completed operation does not suspend here; otherwise the routine goes on in the first
    // routines pass after completion.
    co_await operation;
    journal.push_back(At(name + ".resumed"));
}

// Members are built from top to bottom and destroyed in reverse, so the runtime exists before Door
// is created and is gone before the log and the journal.
class RoutineTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the runtime: routines stopped at teardown still write to it
    LogCapture log;
    HeadlessRuntime rt;
    GameObject& door = GameObject::Create("Door");
    Host& host = door.AddComponent<Host>();

    RoutineScheduler& routines() const { return rt.runtime().routines(); }
};

// ---------------------------------------------------------------- timing of each awaitable

enum class Await { NextFrame, Frames, Seconds, Until, While };

struct TimingCase {
    const char* name;
    Await await;
    int frames;      // WaitFrames count; for WaitUntil/WaitWhile, frames after the start until it flips
    double seconds;  // WaitSeconds
    double frameTime;
    float timeScale;
    int expected;           // frames from the start to the resume; -1: not within 400 frames
    bool inUpdate = false;  // started from an Update, just before that frame's routines pass
};

// Takes the case by value, so the frame does not depend on the caller's object. The frame number
// is written after the chosen wait, so an untouched *resumedAt means that the wait has not ended.
Routine AwaitOnce(TimingCase c, int startFrame, int* resumedAt) {
    switch (c.await) {
        case Await::NextFrame:
            co_await NextFrame{};
            break;
        case Await::Frames:
            co_await WaitFrames{c.frames};
            break;
        case Await::Seconds:
            co_await WaitSeconds{c.seconds};
            break;
        case Await::Until:
            // With startFrame 1 and frames 4 this turns true in frame 5, four frames after the
            // start. With frames 0 it is true from the outset.
            co_await WaitUntil{[=] { return Time::frameCount() >= startFrame + c.frames; }};
            break;
        case Await::While:
            co_await WaitWhile{[=] { return Time::frameCount() < startFrame + c.frames; }};
            break;
    }
    *resumedAt = Time::frameCount();
}

class OnFirstUpdate : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The action is taken out before it is called, so the member is already empty and later
        // Updates do nothing.
        if (action) std::exchange(action, nullptr)();
    }
};

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineTiming, ResumesInTheExpectedFrame) {
    const TimingCase& c = GetParam();
    HeadlessRuntime rt;
    GameObject& clock = GameObject::Create("Clock");
    Host& host = clock.AddComponent<Host>();
    rt.runtime().SetTimeScale(c.timeScale);
    rt.Step(c.frameTime);
    int start = -1;
    int resumedAt = -1;
    auto begin = [&] {
        start = Time::frameCount();
        host.StartRoutine(AwaitOnce(c, start, &resumedAt));
        EXPECT_EQ(resumedAt, -1) << "no wait ends inside StartRoutine";
    };
    if (c.inUpdate) {
        clock.AddComponent<OnFirstUpdate>().action = begin;
    } else {
        begin();
    }
    // The longest finite row needs 4 * 60 = 240 frames, well inside the limit. A wait that does
    // not end leaves resumedAt at -1 and uses up all 400.
    for (int i = 0; i < 400 && resumedAt < 0; ++i) rt.Step(c.frameTime);
    // Fails if the Update that should have called begin did not happen.
    ASSERT_GE(start, 0);
    // An unfinished wait is mapped to -1 by hand: with start at 1 the subtraction would give -1 -
    // 1 = -2.
    EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, c.expected);
}

constexpr double k60 = 1.0 / 60.0;

// Waits round up to whole frames, with a minimum of one: 0.25 s in steps of 0.1 s takes 3 frames,
// while zero, negative and tiny values take 1. Scaled time counts, so 0.5 s at scale 0.5 gains
// 0.05 s per frame and takes 10. Ten doubles of 0.1 add up to slightly less than 1.0, yet that row
// expects 10 frames, so rounding must not cost an extra one. Rows started from Update still expect
// at least 1, although a routines pass follows in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Awaitables, RoutineTiming,
    ::testing::Values(TimingCase{"NextFrame", Await::NextFrame, 0, 0, k60, 1, 1},
                      TimingCase{"OneFrame", Await::Frames, 1, 0, k60, 1, 1},
                      TimingCase{"ThreeFrames", Await::Frames, 3, 0, k60, 1, 3},
                      TimingCase{"ZeroFramesWaitsOne", Await::Frames, 0, 0, k60, 1, 1},
                      TimingCase{"NegativeFramesWaitOne", Await::Frames, -5, 0, k60, 1, 1},
                      TimingCase{"TenTenthsMakeOneSecond", Await::Seconds, 0, 1.0, 0.1, 1, 10},
                      TimingCase{"SecondsRoundUpToAFrame", Await::Seconds, 0, 0.25, 0.1, 1, 3},
                      TimingCase{"FourSecondsAt60Fps", Await::Seconds, 0, 4.0, k60, 1, 240},
                      TimingCase{"SecondsAreScaled", Await::Seconds, 0, 0.5, 0.1, 0.5f, 10},
                      TimingCase{"PausedTimeNeverEnds", Await::Seconds, 0, 0.5, 0.1, 0.0f, -1},
                      TimingCase{"ZeroSecondsWaitOneFrame", Await::Seconds, 0, 0, 0.1, 1, 1},
                      TimingCase{"NegativeSecondsWaitOneFrame", Await::Seconds, 0, -1, 0.1, 1, 1},
                      TimingCase{"TinySecondsWaitOneFrame", Await::Seconds, 0, 1e-9, 0.1, 1, 1},
                      TimingCase{"ZeroSecondsWhilePausedWaitOneFrame", Await::Seconds, 0, 0, 0.1, 0.0f, 1},
                      TimingCase{"UntilAlreadyTrueWaitsOneFrame", Await::Until, 0, 0, k60, 1, 1},
                      TimingCase{"UntilTurnsTrue", Await::Until, 4, 0, k60, 1, 4},
                      TimingCase{"WhileAlreadyFalseWaitsOneFrame", Await::While, 0, 0, k60, 1, 1},
                      TimingCase{"WhileTurnsFalse", Await::While, 3, 0, k60, 1, 3},
                      TimingCase{"NextFrameFromUpdate", Await::NextFrame, 0, 0, k60, 1, 1, true},
                      TimingCase{"ZeroFramesFromUpdate", Await::Frames, 0, 0, k60, 1, 1, true},
                      TimingCase{"TinySecondsFromUpdate", Await::Seconds, 0, 1e-9, 0.1, 1, 1, true},
                      TimingCase{"SecondsFromUpdate", Await::Seconds, 0, 0.3, 0.1, 1, 3, true},
                      TimingCase{"UntilAlreadyTrueFromUpdate", Await::Until, 0, 0, k60, 1, 1, true},
                      TimingCase{"WhileAlreadyFalseFromUpdate", Await::While, 0, 0, k60, 1, 1, true}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, PredicateIsCheckedOncePerFrameFromTheNextFrame) {
    std::vector<int> checks;
    int resumedAt = -1;
    const int start = Time::frameCount();
    // The lambda captures nothing and takes its inputs as parameters, which are copied into the
    // coroutine frame. Captures would stay in the lambda object, and the frame would merely refer
    // to it.
    auto wait = [](std::function<bool()> predicate, int* resumedAt) -> Routine {
        co_await WaitUntil{predicate};
        *resumedAt = Time::frameCount();
    };
    host.StartRoutine(wait(
        [&] {
            checks.push_back(Time::frameCount());
            return Time::frameCount() >= start + 3;
        },
        &resumedAt));
    rt.StepFrames(5);
    // The start frame is missing because StartRoutine does not ask the predicate. Nothing follows
    // start + 3, although five frames ran, because the wait is over.
    EXPECT_EQ(checks, (std::vector<int>{start + 1, start + 2, start + 3}));
    EXPECT_EQ(resumedAt, start + 3);
}

// ---------------------------------------------------------------- starting

class Ticker : public Component {
public:
    Journal* journal = nullptr;
    void Update() override { journal->push_back(At("update")); }
    void LateUpdate() override { journal->push_back(At("late")); }
};

TEST_F(RoutineTest, StartRunsTheBodyUpToItsFirstWaitThenResumesInTheRoutinesPhase) {
    door.AddComponent<Ticker>().journal = &journal;
    const RoutineHandle a = host.StartRoutine(Steps(journal, "a", 2));
    const RoutineHandle b = host.StartRoutine(Steps(journal, "b", 1));
    EXPECT_EQ(journal, (Journal{"a0@0", "b0@0"}));
    EXPECT_TRUE(a.isRunning());
    EXPECT_TRUE(routines().IsRunning(b));
    EXPECT_EQ(routines().runningCount(), 2u);

    rt.StepFrames(2);
    // Within a frame the routines' lines sit between update and late, in the order the routines
    // were started. Routine a needs two resumes and b one, so b ends in frame 1 and a in frame 2.
    // Each sentinel line directly follows its routine's last line.
    EXPECT_EQ(journal, (Journal{"a0@0", "b0@0", "update@1", "a1@1", "b.done@1", "b~", "late@1", "update@2", "a.done@2",
                                "a~", "late@2"}));
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_EQ(routines().runningCount(), 0u);
}

// The handle of a finished routine is not running, yet it differs from an empty one, so a caller
// can tell that the start took place.
TEST_F(RoutineTest, RoutineThatNeverWaitsFinishesInsideStart) {
    const RoutineHandle handle = host.StartRoutine(Instant(journal));
    EXPECT_EQ(journal, (Journal{"instant.body", "instant~"}));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_NE(handle, RoutineHandle{}) << "it was started";
    EXPECT_EQ(routines().runningCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, HandlesNameOneRoutineEach) {
    const RoutineHandle first = host.StartRoutine(Steps(journal, "a", 3));
    const RoutineHandle copy = first;
    const RoutineHandle second = host.StartRoutine(Steps(journal, "b", 3));
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, second);
    EXPECT_FALSE(RoutineHandle{}.isRunning());
    host.StopRoutine(first);
    EXPECT_FALSE(copy.isRunning());
    EXPECT_TRUE(second.isRunning());
}

class AwakeStarter : public Component {
public:
    Journal* journal = nullptr;
    RoutineHandle handle;
    void Awake() override { handle = StartRoutine(Steps(*journal, "awake", 3)); }
};

TEST_F(RoutineTest, StartingOnAComponentThatIsNotActiveAndEnabledIsAnErrorAndRunsNothing) {
    struct Case {
        const char* name;
        Component& (*prepare)();
        const char* message;
    };
    const Case cases[] = {
        {"inactive object",
         []() -> Component& {
             GameObject& object = GameObject::Create("Safe");
             object.SetActive(false);
             return object.AddComponent<Host>();
         },
         "Routine couldn't be started because the game object \"Safe\" is inactive"},
        {"inactive parent",
         []() -> Component& {
             // Safe itself is switched on and only its parent is off; the message still names
             // Safe, the object the component sits on.
             GameObject& room = GameObject::Create("Room");
             GameObject& safe = GameObject::Create("Safe", &room.transform());
             room.SetActive(false);
             return safe.AddComponent<Host>();
         },
         "Routine couldn't be started because the game object \"Safe\" is inactive"},
        {"disabled component",
         []() -> Component& {
             Host& h = GameObject::Create("Safe").AddComponent<Host>();
             h.SetEnabled(false);
             return h;
         },
         "Routine couldn't be started because Host on \"Safe\" is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case: the first two expect the same text, so a message left over from
        // one would satisfy the check of the next.
        journal.clear();
        log.lines.clear();
        Component& owner = c.prepare();
        // The Routine exists but its body has not begun, so a refused start destroys a frame that
        // has no Sentinel yet. That is why not even "body~" is journalled.
        const RoutineHandle handle = owner.StartRoutine(Steps(journal, "body", 3));
        EXPECT_FALSE(handle.isRunning());
        EXPECT_TRUE(log.Contains(c.message));
        rt.Step();
        EXPECT_EQ(journal, Journal{}) << "the body never runs";
        EXPECT_EQ(routines().runningCount(), 0u);
    }
}

TEST_F(RoutineTest, StartingInAwakeRunsAndADisableBeforeOnEnableStopsIt) {
    GameObject& safe = GameObject::Create("Safe");
    safe.SetActive(false);
    AwakeStarter& starter = safe.AddComponent<AwakeStarter>();
    starter.journal = &journal;
    safe.SetActive(true);
    EXPECT_TRUE(starter.handle.isRunning()) << "an active object's component may start routines when it wakes";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    rt.Step();
    // One line from Awake in frame 0 and one from the step in frame 1; the routine's third step is
    // still to come.
    EXPECT_EQ(journal.size(), 2u);

    // Switches its own object off while that object is still being activated, so the stop has to
    // reach a component that has not been enabled yet.
    class StartThenHide : public AwakeStarter {
    public:
        void Awake() override {
            AwakeStarter::Awake();
            gameObject().SetActive(false);
        }
    };
    GameObject& other = GameObject::Create("Other");
    other.SetActive(false);
    StartThenHide& hidden = other.AddComponent<StartThenHide>();
    hidden.journal = &journal;
    other.SetActive(true);
    EXPECT_FALSE(other.activeInHierarchy());
    EXPECT_FALSE(hidden.handle.isRunning()) << "deactivated before it was ever enabled: its routine stops too";
}

TEST_F(RoutineTest, StartingAnEmptyRoutineIsAnError) {
    Routine routine = Steps(journal, "a", 1);
    Routine taken = std::move(routine);
    EXPECT_FALSE(routine.isValid());
    EXPECT_TRUE(taken.isValid());
    EXPECT_FALSE(host.StartRoutine(std::move(routine)).isRunning());
    EXPECT_TRUE(log.Contains("StartRoutine on Host on \"Door\" was given an empty Routine"));
    EXPECT_EQ(journal, Journal{});
}

// Calling a coroutine function creates a suspended frame. The Sentinel is built once the body
// runs, so dropping the unstarted Routine leaves no line.
TEST_F(RoutineTest, RoutineNeverStartedFreesItsFrameWithoutRunning) {
    { Routine unused = Steps(journal, "a", 1); }
    EXPECT_EQ(journal, Journal{});
}

// ---------------------------------------------------------------- stopping

struct StopCase {
    const char* name;
    // May free the host, at once or at the end of the frame, so a test must not use the host
    // afterwards unless `restore` is set.
    void (*stop)(Host& host, RoutineHandle handle);
    bool atEndOfFrame;            // Destroy takes effect at the end of the frame
    void (*restore)(Host& host);  // undoes the stop where the owner survives; nullptr otherwise
};

// Door sits below Room so that a stop can also come from the parent.
class RoutineStop : public ::testing::TestWithParam<StopCase> {
protected:
    Journal journal;
    HeadlessRuntime rt;
    GameObject& room = GameObject::Create("Room");
    GameObject& door = GameObject::Create("Door", &room.transform());
    Host& host = door.AddComponent<Host>();
};

TEST_P(RoutineStop, DestroysTheFrameAndNeverResumesAgain) {
    const StopCase& c = GetParam();
    int lastStep = -1;
    const RoutineHandle handle = host.StartRoutine(Forever(journal, &lastStep));
    rt.StepFrames(2);
    ASSERT_EQ(lastStep, 2);
    c.stop(host, handle);
    if (!c.atEndOfFrame) {
        EXPECT_TRUE(Has(journal, "loop~")) << "locals are destroyed inside the stopping call";
        EXPECT_FALSE(handle.isRunning());
    }
    rt.StepFrames(3);
    // From here on the checks use the handle, the journal and the runtime; the host is already
    // freed in several cases.
    EXPECT_EQ(journal, Journal{"loop~"});
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(rt.runtime().routines().runningCount(), 0u);
    // A destroyed owner lives until the end of frame 3, so its routine takes one more step there.
    // After an immediate stop the value from frame 2 remains.
    EXPECT_EQ(lastStep, c.atEndOfFrame ? 3 : 2);
    if (c.restore) {
        c.restore(host);
        rt.StepFrames(2);
        EXPECT_EQ(lastStep, 2) << "a stopped routine does not come back with its owner";
    }
}

// The Destroy rows set the flag; unloading the scene frees the owner as well, but at once. The
// first two rows leave nothing to undo, so their restore is null although the host survives.
INSTANTIATE_TEST_SUITE_P(
    Triggers, RoutineStop,
    ::testing::Values(
        StopCase{"StopRoutine", [](Host& h, RoutineHandle r) { h.StopRoutine(r); }, false, nullptr},
        StopCase{"StopAllRoutines", [](Host& h, RoutineHandle) { h.StopAllRoutines(); }, false, nullptr},
        StopCase{"Disable", [](Host& h, RoutineHandle) { h.SetEnabled(false); }, false,
                 [](Host& h) { h.SetEnabled(true); }},
        StopCase{"Deactivate", [](Host& h, RoutineHandle) { h.gameObject().SetActive(false); }, false,
                 [](Host& h) { h.gameObject().SetActive(true); }},
        StopCase{"DeactivateParent",
                 [](Host& h, RoutineHandle) { h.transform().parent()->gameObject().SetActive(false); }, false,
                 [](Host& h) { h.transform().parent()->gameObject().SetActive(true); }},
        StopCase{"DestroyObject", [](Host& h, RoutineHandle) { GameObject::Destroy(&h.gameObject()); }, true, nullptr},
        StopCase{"DestroyComponent", [](Host& h, RoutineHandle) { GameObject::Destroy(&h); }, true, nullptr},
        StopCase{"DestroyParent",
                 [](Host& h, RoutineHandle) { GameObject::Destroy(&h.transform().parent()->gameObject()); }, true,
                 nullptr},
        StopCase{"UnloadScene", [](Host& h, RoutineHandle) { Runtime::Current().UnloadScene(h.gameObject().scene()); },
                 false, nullptr}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    Host& other = GameObject::Create("Drawer").AddComponent<Host>();
    const RoutineHandle a = host.StartRoutine(Steps(journal, "a", 5));
    const RoutineHandle b = host.StartRoutine(Steps(journal, "b", 5));
    const RoutineHandle c = other.StartRoutine(Steps(journal, "c", 5));
    // Two reaches are compared: StopRoutine takes out a alone, then deactivating Door takes out b,
    // while c on Drawer still steps in frame 1.
    host.StopRoutine(a);
    door.SetActive(false);
    rt.Step();
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_TRUE(c.isRunning());
    EXPECT_TRUE(Has(journal, "c1@1"));
    EXPECT_FALSE(Has(journal, "b1@1"));
    host.StopRoutine(a);  // stopping again does nothing
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, StopRoutineWithAnotherComponentsHandleIsAnError) {
    Host& other = GameObject::Create("Drawer").AddComponent<Host>();
    const RoutineHandle handle = host.StartRoutine(Steps(journal, "a", 5));
    other.StopRoutine(handle);
    EXPECT_TRUE(handle.isRunning());
    EXPECT_TRUE(log.Contains("StopRoutine on Host on \"Drawer\" was given a routine of Host on \"Door\""));
}

// The routine stops itself in a step, goes on to its next co_await and must end there.
struct SelfStopCase {
    const char* name;
    void (*stop)(Host& host, RoutineHandle self);
    // When true, the stop happens inside StartRoutine, before the handle is returned, so such a
    // row needs a stop that does not use the handle.
    bool inFirstStep;
};

// Takes a pointer because the handle is assigned after this coroutine has been created; *self is
// read when the stop is made.
Routine StopsItself(Journal& journal, Host& host, const RoutineHandle* self, SelfStopCase c) {
    Sentinel sentinel{&journal, "self"};
    if (!c.inFirstStep) co_await NextFrame{};
    journal.push_back("before");
    // The frame has to stay alive across this call, since the lines below still use its
    // parameters. `host` may be freed by it and is not touched again.
    c.stop(host, *self);
    journal.push_back("after stop");  // the step goes on to its next co_await
    co_await NextFrame{};
    journal.push_back("after await");
}

class RoutineSelfStop : public ::testing::TestWithParam<SelfStopCase> {
protected:
    Journal journal;
    LogCapture log;
    HeadlessRuntime rt;
    GameObject& door = GameObject::Create("Door");
    Host& host = door.AddComponent<Host>();
};

TEST_P(RoutineSelfStop, EndsAtItsNextAwait) {
    const SelfStopCase& c = GetParam();
    RoutineHandle self;
    self = host.StartRoutine(StopsItself(journal, host, &self, c));
    rt.StepFrames(3);
    EXPECT_EQ(journal, (Journal{"before", "after stop", "self~"}));
    EXPECT_FALSE(self.isRunning());
    EXPECT_EQ(rt.runtime().routines().runningCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineSelfStop,
    ::testing::Values(
        SelfStopCase{"StopRoutine", [](Host& h, RoutineHandle self) { h.StopRoutine(self); }, false},
        SelfStopCase{"StopAllRoutines", [](Host& h, RoutineHandle) { h.StopAllRoutines(); }, false},
        SelfStopCase{"StopAllRoutinesInFirstStep", [](Host& h, RoutineHandle) { h.StopAllRoutines(); }, true},
        SelfStopCase{"Disable", [](Host& h, RoutineHandle) { h.SetEnabled(false); }, false},
        SelfStopCase{"Deactivate", [](Host& h, RoutineHandle) { h.gameObject().SetActive(false); }, false},
        SelfStopCase{"DeactivateInFirstStep", [](Host& h, RoutineHandle) { h.gameObject().SetActive(false); }, true},
        // The owner is freed while its routine runs; the routine must not touch it afterwards.
        SelfStopCase{"UnloadOwnScene",
                     [](Host& h, RoutineHandle) { Runtime::Current().UnloadScene(h.gameObject().scene()); }, false}),
    [](const ::testing::TestParamInfo<SelfStopCase>& info) { return std::string(info.param.name); });

Routine PredicateDeactivatesItsOwner(Journal& journal, Host& host) {
    Sentinel sentinel{&journal, "self"};
    // The closure belongs to the wait of this routine. Destroying the frame during SetActive would
    // take the captures away while the predicate still needs them, so the frame must last until
    // the predicate returns. Its true result then no longer resumes the body.
    co_await WaitUntil{[&journal, &host] {
        host.gameObject().SetActive(false);
        journal.push_back("predicate goes on");  // reads its captures after the stop
        return true;
    }};
    journal.push_back("after await");
}

TEST_F(RoutineTest, PredicateThatStopsItsRoutineFinishesFirst) {
    const RoutineHandle handle = host.StartRoutine(PredicateDeactivatesItsOwner(journal, host));
    rt.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"predicate goes on", "self~"}));
    EXPECT_FALSE(handle.isRunning());
}

Routine Replaces(Journal& journal, Host& host) {
    Sentinel sentinel{&journal, "old"};
    co_await NextFrame{};
    // Has to come before StartRoutine; in the other order it would stop the new routine too.
    host.StopAllRoutines();
    host.StartRoutine(Steps(journal, "new", 1));
    co_await NextFrame{};
    journal.push_back("old after await");
}

TEST_F(RoutineTest, RoutineCanReplaceItselfWithANewOne) {
    host.StartRoutine(Replaces(journal, host));
    rt.StepFrames(3);
    // new0@1 comes first because the new body starts inside the old routine's step. The old frame
    // goes at its next co_await. The new routine, started during the pass of frame 1, is resumed
    // in frame 2.
    EXPECT_EQ(journal, (Journal{"new0@1", "old~", "new.done@2", "new~"}));
}

// ---------------------------------------------------------------- nested routines

Routine Child(Journal& journal, std::string name, int frames) {
    Sentinel sentinel{&journal, name};
    journal.push_back(At(name + ".start"));
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    journal.push_back(At(name + ".end"));
}

Routine Parent(Journal& journal) {
    Sentinel sentinel{&journal, "parent"};
    journal.push_back(At("parent.start"));
    co_await Child(journal, "child", 2);
    journal.push_back(At("parent.after child"));
    co_await Child(journal, "instant", 0);
    journal.push_back(At("parent.after instant"));
    co_await NextFrame{};
    journal.push_back(At("parent.end"));
}

TEST_F(RoutineTest, ChildRunsAtOnceAndParentGoesOnInTheFrameItFinishes) {
    const RoutineHandle handle = host.StartRoutine(Parent(journal));
    EXPECT_EQ(journal, (Journal{"parent.start@0", "child.start@0"}));
    rt.StepFrames(3);
    // The first child ends in frame 2. The parent goes on in that same frame, runs the whole
    // second child, which has no wait, and reaches its own NextFrame, so only its end falls in
    // frame 3.
    EXPECT_EQ(journal, (Journal{"parent.start@0", "child.start@0", "child.end@2", "child~", "parent.after child@2",
                                "instant.start@2", "instant.end@2", "instant~", "parent.after instant@2",
                                "parent.end@3", "parent~"}));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(routines().runningCount(), 0u) << "a chain counts as one routine";
}

Routine Middle(Journal& journal) {
    Sentinel sentinel{&journal, "middle"};
    co_await Child(journal, "inner", 10);
    journal.push_back("middle.after");
}

Routine Outer(Journal& journal) {
    Sentinel sentinel{&journal, "outer"};
    co_await Middle(journal);
    journal.push_back("outer.after");
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChainInnermostFirst) {
    const RoutineHandle handle = host.StartRoutine(Outer(journal));
    EXPECT_EQ(routines().runningCount(), 1u);
    rt.StepFrames(2);
    host.StopRoutine(handle);
    // The frames are destroyed, not resumed, so neither an ".after" nor an ".end" line appears.
    // Each child goes before the routine that awaits it.
    EXPECT_EQ(journal, (Journal{"inner.start@0", "inner~", "middle~", "outer~"}));
}

Routine DeactivatesThenReturns(Journal& journal, Host& host) {
    Sentinel sentinel{&journal, "child"};
    co_await NextFrame{};
    // The body returns with no further co_await, so the end of the child is where the stop has to
    // be noticed.
    host.gameObject().SetActive(false);
}

Routine ParentOfDeactivator(Journal& journal, Host& host) {
    Sentinel sentinel{&journal, "parent"};
    co_await DeactivatesThenReturns(journal, host);
    journal.push_back("parent.after child");
}

// If the stop went unnoticed, the finished child would hand control back as usual and
// "parent.after child" would be journalled.
TEST_F(RoutineTest, ChildThatStopsItsChainDoesNotReturnIntoTheParent) {
    host.StartRoutine(ParentOfDeactivator(journal, host));
    rt.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"child~", "parent~"}));
}

// ---------------------------------------------------------------- exceptions

Routine Throws(Journal& journal, int framesFirst) {
    Sentinel sentinel{&journal, "thrower"};
    for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
    throw std::runtime_error("lock jammed");
}

Routine ThrowsSomethingElse() {
    co_await NextFrame{};
    throw 42;
}

TEST_F(RoutineTest, ExceptionEndsThatRoutineAndIsLoggedWithItsOwner) {
    Host& other = GameObject::Create("Drawer").AddComponent<Host>();
    // Each owner gets one thrower and one ordinary routine, so the test can tell whether a failure
    // spreads within an owner or across the pass.
    const RoutineHandle later = host.StartRoutine(Throws(journal, 1));
    const RoutineHandle sameOwner = host.StartRoutine(Steps(journal, "same", 3));
    const RoutineHandle otherOwner = other.StartRoutine(Steps(journal, "other", 3));
    const RoutineHandle unknown = other.StartRoutine(ThrowsSomethingElse());
    rt.Step();
    EXPECT_FALSE(later.isRunning());
    EXPECT_FALSE(unknown.isRunning());
    EXPECT_TRUE(Has(journal, "thrower~"));
    EXPECT_TRUE(log.Contains("Routine of Host on \"Door\" threw: lock jammed"));
    EXPECT_TRUE(log.Contains("Routine of Host on \"Drawer\" threw: an unknown exception"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    rt.Step();
    EXPECT_TRUE(Has(journal, "same2@2"));
    EXPECT_TRUE(Has(journal, "other2@2"));
    EXPECT_TRUE(sameOwner.isRunning());
    EXPECT_TRUE(otherOwner.isRunning());
}

TEST_F(RoutineTest, ExceptionInTheFirstStepStaysInsideStart) {
    RoutineHandle handle;
    EXPECT_NO_THROW(handle = host.StartRoutine(Throws(journal, 0)));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(journal, Journal{"thrower~"});
    EXPECT_TRUE(log.Contains("Routine of Host on \"Door\" threw: lock jammed"));
}

Routine CatchesChild(Journal& journal) {
    try {
        co_await Throws(journal, 1);
        journal.push_back("not reached");
    } catch (const std::runtime_error& e) {
        journal.push_back(At(std::string("caught ") + e.what()));
    }
    // Placed after the try because C++ does not allow co_await in a handler. It also shows that
    // the parent can wait again after the catch.
    co_await NextFrame{};
    journal.push_back(At("parent.end"));
}

Routine IgnoresChild(Journal& journal) {
    Sentinel sentinel{&journal, "parent"};
    co_await Throws(journal, 1);
    journal.push_back("not reached");
}

TEST_F(RoutineTest, ChildExceptionIsRethrownInTheParent) {
    host.StartRoutine(CatchesChild(journal));
    rt.StepFrames(2);
    // The child's locals are destroyed before the parent's handler runs. A caught exception counts
    // as handled, so no error is logged.
    EXPECT_EQ(journal, (Journal{"thrower~", "caught lock jammed@1", "parent.end@2"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, UncaughtChildExceptionEndsTheWholeChainAndIsLoggedOnce) {
    const RoutineHandle handle = host.StartRoutine(IgnoresChild(journal));
    rt.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"thrower~", "parent~"}));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Routine of Host on \"Door\" threw: lock jammed"));
}

Routine CatchesPredicate(Journal& journal) {
    try {
        // First called in frame 1, from the scheduler's pass, so the exception has to be carried
        // back to this co_await for the handler to see it.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("sensor broke"); }};
    } catch (const std::exception& e) {
        journal.push_back(At(std::string("caught ") + e.what()));
    }
}

TEST_F(RoutineTest, PredicateExceptionSurfacesAtTheAwait) {
    host.StartRoutine(CatchesPredicate(journal));
    rt.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"caught sensor broke@1"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

Routine AwaitsEmptyPredicate() {
    const std::function<bool()> none;
    // Calling an empty std::function would throw std::bad_function_call. The wait rejects it
    // before that, with a message of its own.
    co_await WaitWhile{none};
}

Routine AwaitsEmptyRoutine() {
    Routine empty;
    co_await std::move(empty);
}

// Both mistakes become exceptions in the awaiting routine's first step, so they take the usual
// path: logged with "threw:", and no longer running when StartRoutine returns.
TEST_F(RoutineTest, AwaitingNothingIsAnError) {
    EXPECT_FALSE(host.StartRoutine(AwaitsEmptyPredicate()).isRunning());
    EXPECT_FALSE(host.StartRoutine(AwaitsEmptyRoutine()).isRunning());
    EXPECT_TRUE(log.Contains("threw: WaitWhile needs a predicate"));
    EXPECT_TRUE(log.Contains("threw: a routine awaited an empty Routine"));
}

// ---------------------------------------------------------------- async operations

TEST(AsyncOperation, ProgressIsClampedAndEndsAtOne) {
    AsyncOperation operation;
    EXPECT_FALSE(operation.isDone());
    EXPECT_EQ(operation.progress(), 0.0f);
    operation.SetProgress(0.4f);
    EXPECT_EQ(operation.progress(), 0.4f);
    operation.SetProgress(7);
    EXPECT_EQ(operation.progress(), 1.0f);
    EXPECT_FALSE(operation.isDone()) << "full progress is not completion";
    operation.SetProgress(-1);
    EXPECT_EQ(operation.progress(), 0.0f);
    // NaN compares false with both bounds and would slip through an ordinary clamp; here it has to
    // come out as 0.
    operation.SetProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(operation.progress(), 0.0f);
    operation.Complete();
    EXPECT_TRUE(operation.isDone());
    EXPECT_EQ(operation.progress(), 1.0f);
    operation.SetProgress(0.2f);
    EXPECT_EQ(operation.progress(), 1.0f);
}

TEST(AsyncOperation, CallbacksRunOnceOnCompletionOrAtOnceWhenAlreadyDone) {
    LogCapture log;
    AsyncOperation operation;
    Journal journal;
    operation.OnCompleted([&] { journal.push_back("first"); });
    // Sits between the two other callbacks, so the journal shows that one failure does not keep
    // later ones from running.
    operation.OnCompleted([] { throw std::runtime_error("no scene"); });
    operation.OnCompleted([&] {
        journal.push_back("second");
        operation.OnCompleted([&] { journal.push_back("added while completing"); });
    });
    operation.OnCompleted(nullptr);
    EXPECT_EQ(journal, Journal{});
    operation.Complete();
    EXPECT_EQ(journal, (Journal{"first", "second", "added while completing"}));
    EXPECT_TRUE(log.Contains("a completion callback of an async operation threw: no scene"));
    operation.Complete();
    EXPECT_EQ(journal.size(), 3u) << "completing twice runs nothing again";
    operation.OnCompleted([&] { journal.push_back("late"); });
    EXPECT_EQ(journal.back(), "late");
}

TEST_F(RoutineTest, OwnedCompletionCallbackIsDroppedWithItsOwner) {
    AsyncOperation operation;
    GameObject& listener = GameObject::Create("Listener");
    operation.OnCompleted(listener, [&] { journal.push_back("listener"); });
    operation.OnCompleted(door, [&] { journal.push_back("door"); });
    GameObject::Destroy(&listener);
    // Destroy takes effect at the end of a frame; without this step the listener would still exist
    // when the operation completes.
    rt.Step();
    operation.Complete();
    EXPECT_EQ(journal, Journal{"door"});
}

// Completes an operation in one chosen frame, either ahead of the routines pass (Update) or behind
// it (LateUpdate). A `frame` of -1 matches no frame and leaves completion to the test.
class Completer : public Component {
public:
    AsyncOperation* operation = nullptr;
    int frame = 0;
    bool late = false;
    void Update() override {
        if (!late && Time::frameCount() == frame) operation->Complete();
    }
    void LateUpdate() override {
        if (late && Time::frameCount() == frame) operation->Complete();
    }
};

TEST_F(RoutineTest, AwaitedOperationResumesInTheFirstRoutinePhaseAfterItIsDone) {
    struct Case {
        const char* name;
        bool betweenFrames;
        bool late;
        int expected;  // frames after the completion frame
    };
    const Case cases[] = {
        {"completed between frames", true, false, 1},
        {"completed in Update", false, false, 0},
        {"completed in LateUpdate", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        AsyncOperation operation;
        // Each case steps five frames, so the cases start in frames 0, 5 and 10. The first
        // completes after frame 2 and resumes in 2 + 1 = 3, the second both completes and resumes
        // in frame 7.
        const int completedIn = Time::frameCount() + 2;
        Completer& completer = GameObject::Create("Loader").AddComponent<Completer>();
        completer.operation = &operation;
        completer.frame = c.betweenFrames ? -1 : completedIn;
        completer.late = c.late;
        host.StartRoutine(AwaitOperation(journal, operation, "load"));
        rt.StepFrames(2);
        if (c.betweenFrames) operation.Complete();
        rt.StepFrames(3);
        EXPECT_EQ(journal, (Journal{"load.resumed@" + std::to_string(completedIn + c.expected), "load~"}));
        // The object lives on until the end of the next frame, holding a pointer to an operation
        // that is already gone. Its `frame` is past or -1, so it does not use the pointer.
        GameObject::Destroy(&completer.gameObject());
    }
}

TEST_F(RoutineTest, AwaitingADoneOperationGoesOnAtOnce) {
    AsyncOperation operation;
    // Unlike WaitFrames{0}, which costs a frame, awaiting a finished operation does not suspend:
    // the body runs to its end inside StartRoutine, still in frame 0.
    operation.Complete();
    host.StartRoutine(AwaitOperation(journal, operation, "load"));
    EXPECT_EQ(journal, (Journal{"load.resumed@0", "load~"}));
}

TEST_F(RoutineTest, OperationDestroyedWhileAwaitedLeavesTheRoutineWaiting) {
    auto operation = std::make_unique<AsyncOperation>();
    const RoutineHandle handle = host.StartRoutine(AwaitOperation(journal, *operation, "load"));
    // The completion can no longer come, so the routine waits until its owner stops it, which the
    // lone sentinel line confirms.
    operation.reset();
    rt.StepFrames(3);
    EXPECT_TRUE(handle.isRunning());
    host.StopAllRoutines();
    EXPECT_EQ(journal, Journal{"load~"});
}

TEST_F(RoutineTest, OperationOutlivingAStoppedRoutineCompletesHarmlessly) {
    AsyncOperation operation;
    const RoutineHandle handle = host.StartRoutine(AwaitOperation(journal, operation, "load"));
    host.StopRoutine(handle);
    rt.Step();
    // The waiting frame is already destroyed, so completion must not try to resume it.
    operation.Complete();
    rt.Step();
    EXPECT_EQ(journal, Journal{"load~"});
}

// ---------------------------------------------------------------- the routines pass

Routine StartsAnotherThenOpens(Journal& journal, Host& other, AsyncOperation& gate) {
    co_await NextFrame{};
    // The new routine runs its first step here and suspends on the closed gate; the next line
    // opens the gate within the same pass.
    other.StartRoutine(AwaitOperation(journal, gate, "late starter"));
    gate.Complete();
}

TEST_F(RoutineTest, RoutineStartedDuringThePassWaitsForTheNextPass) {
    AsyncOperation gate;
    Host& other = GameObject::Create("Drawer").AddComponent<Host>();
    host.StartRoutine(StartsAnotherThenOpens(journal, other, gate));
    rt.StepFrames(3);
    // The gate is open from frame 1, but a routine started during a pass takes no part in it and
    // is resumed in frame 2.
    EXPECT_EQ(journal, (Journal{"late starter.resumed@2", "late starter~"}));
}

Routine StepsThenAwaits(Journal& journal, AsyncOperation& gate) {
    co_await NextFrame{};
    journal.push_back(At("waiter.step"));
    co_await gate;
    journal.push_back(At("waiter.resumed"));
}

Routine Opens(AsyncOperation& gate) {
    co_await NextFrame{};
    gate.Complete();
}

TEST_F(RoutineTest, RoutineResumesAtMostOncePerFrame) {
    AsyncOperation gate;
    host.StartRoutine(StepsThenAwaits(journal, gate));
    host.StartRoutine(Opens(gate));  // later in the same pass
    rt.StepFrames(3);
    // The waiter has already taken its step of frame 1 when the gate opens later in the pass, so
    // it goes on in frame 2.
    EXPECT_EQ(journal, (Journal{"waiter.step@1", "waiter.resumed@2"}));
}

TEST_F(RoutineTest, RoutineAwaitingAnOperationOpenedEarlierInThePassGoesOn) {
    AsyncOperation gate;
    host.StartRoutine(Opens(gate));
    host.StartRoutine(StepsThenAwaits(journal, gate));
    rt.StepFrames(2);
    // The same two routines in the other order: the gate is open before the waiter reaches it, so
    // co_await does not suspend and both lines come from one step.
    EXPECT_EQ(journal, (Journal{"waiter.step@1", "waiter.resumed@1"}));
}

// Long waits of every kind, and a chain whose innermost routine steps every frame.
Routine Idle(AsyncOperation& never, int kind, int* steps) {
    // At 64 characters the text itself is on the heap in the usual standard libraries, so copying
    // a predicate would show in the count.
    const std::string big(64, 'x');  // a predicate too large for std::function's inline buffer
    // Kinds 0, 1, 3 and 4 count their work in *steps, kinds 2 and 5 just wait, and any other value
    // awaits a nested kind 0.
    switch (kind) {
        case 0:
            for (;;) {
                ++*steps;
                co_await NextFrame{};
            }
        case 1:
            for (;;) {
                ++*steps;
                co_await WaitFrames{2};
            }
        case 2:
            co_await WaitSeconds{1000};
            break;
        case 3: {
            // Each check raises *steps, which stays positive, so the result is false and the wait
            // goes on.
            auto never = [big, steps] { return ++*steps < 0 && big.empty(); };
            co_await WaitUntil{never};
            break;
        }
        case 4: {
            auto always = [big, steps] { return ++*steps > 0 || !big.empty(); };
            co_await WaitWhile{always};
            break;
        }
        case 5:
            co_await never;
            break;
        default:
            co_await Idle(never, 0, steps);
    }
}

TEST_F(RoutineTest, WaitingRoutinesAllocateNothingPerFrame) {
    AsyncOperation never;
    int steps = 0;
    // i % 7 spreads the 70 routines evenly, ten of each kind.
    for (int i = 0; i < 70; ++i)
        GameObject::Create("Idler").AddComponent<Host>().StartRoutine(Idle(never, i % 7, &steps));
    EXPECT_EQ(routines().runningCount(), 70u);
    // Warm-up frames, so that storage which grows during the first passes is in place before
    // counting starts.
    rt.StepFrames(5);
    // Counted over the routines pass alone, so the rest of the frame is not this test's concern.
    rt.runtime().AddPhaseHook(FramePhase::Update, [] { countingAllocations = true; });
    // Closes the window that the hook above opens. Both run in each stepped frame, so the count
    // adds up over all 30.
    rt.runtime().AddPhaseHook(FramePhase::Routines, [] { countingAllocations = false; });
    allocationCount = 0;
    const int before = steps;
    rt.StepFrames(30);
    countingAllocations = false;
    EXPECT_EQ(allocationCount, 0u);
    // Kinds 0, 3, 4 and 6 add ten steps each per frame, which makes 30 * 40 = 1200. Kind 1 steps
    // every second frame and adds 10 * 15 = 150. The total of 1350 therefore passes this strict
    // limit only if the WaitFrames routines work too.
    EXPECT_GT(steps - before, 30 * 40) << "the routines did work while measured";
    EXPECT_EQ(routines().runningCount(), 70u);
}

// ---------------------------------------------------------------- runtime lifetime

TEST(RoutineShutdown, RuntimeTeardownStopsWaitingRoutines) {
    // Declared ahead of both runtimes, because the teardown of each destroys an endless routine
    // whose sentinel writes here.
    Journal journal;
    int lastStep = -1;
    RoutineHandle handle;
    {
        HeadlessRuntime rt;
        handle = GameObject::Create("Door").AddComponent<Host>().StartRoutine(Forever(journal, &lastStep));
        rt.Step();
    }
    EXPECT_EQ(journal, Journal{"loop~"});
    // No runtime exists at this point, and the handle must still give an answer.
    EXPECT_FALSE(handle.isRunning());
    // The routine below is the first of its runtime, just as the old one was, so this catches
    // handles that compare position alone.
    HeadlessRuntime next;
    Host& host = GameObject::Create("Door").AddComponent<Host>();
    const RoutineHandle fresh = host.StartRoutine(Forever(journal, &lastStep));
    EXPECT_TRUE(fresh.isRunning());
    EXPECT_FALSE(handle.isRunning()) << "a handle never names a routine of a later runtime";
}

}  // namespace
