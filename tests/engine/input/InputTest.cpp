/*
 * Drives polled input without a device: events are queued through InputEvents, a step of the
 * runtime turns them into one frame's state, and the tests read that state through Input. The
 * order matters, so a test sends its events, steps, and only then reads. HeadlessInput wraps this
 * up for whole gestures, sending the events and running the frames itself, either on the runtime
 * or through a callback from the caller. Probe components record what Update() sees, which covers
 * frames that pass inside a gesture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"

using namespace engine;

namespace {

struct Flags {
    bool down, held, up;
    // Lets EXPECT_EQ compare single flags and whole vectors of them.
    bool operator==(const Flags&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints named flags on a failure instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{down " << f.down << ", held " << f.held << ", up " << f.up << "}";
}

Flags Button0() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
Flags KeyFlags(Key key) { return {Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)}; }

// Notes what Update saw, to prove the flags are in place for the game's own frame work.
class UpdateProbe : public Component {
public:
    std::vector<Flags> seen;
    void Update() override { seen.push_back(Button0()); }
};

class InputPolled : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

TEST_F(InputPolled, PrimaryPointerFlagsHoldForTheFrameOfTheChangeOnly) {
    auto& probe = GameObject::Create("probe").AddComponent<UpdateProbe>();
    InputEvents::PointerDown(0, {100, 200});
    rt.Step();
    EXPECT_EQ(Button0(), (Flags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    InputEvents::PointerMove(0, {110, 230});
    rt.Step();
    EXPECT_EQ(Button0(), (Flags{false, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 230));
    InputEvents::PointerUp(0, {120, 240});
    rt.Step();
    EXPECT_EQ(Button0(), (Flags{false, false, true}));
    rt.Step();
    EXPECT_EQ(Button0(), (Flags{false, false, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(120, 240)) << "the last place stays readable";

    // One entry per step, equal to what the test read after that step, so the events were applied
    // before Update() ran.
    const std::vector<Flags> expected = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(probe.seen, expected);
}

TEST_F(InputPolled, TheMouseIsThePrimaryPointerToo) {
    InputEvents::PointerMove(InputEvents::kMouseLeft, {5, 6});
    rt.Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 6)) << "the mouse moves without a button";
    EXPECT_EQ(Button0(), (Flags{false, false, false}));
    InputEvents::PointerDown(InputEvents::kMouseLeft, {7, 8});
    // Each mouse button is a pointer id of its own: the left one answers as button 0, the right
    // one as button 1.
    InputEvents::PointerDown(InputEvents::kMouseRight, {7, 8});
    rt.Step();
    EXPECT_EQ(Button0(), (Flags{true, true, false}));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
}

TEST_F(InputPolled, APressAndReleaseInOneFrameAreBothSeenAndALaterPressWaits) {
    InputEvents::PointerDown(0, {1, 1});
    InputEvents::PointerUp(0, {1, 1});
    // The flags of one frame cannot tell two presses from one, so this press stays queued: the
    // first frame reads down and up, the second down and held at (2, 2).
    InputEvents::PointerDown(0, {2, 2});
    rt.Step();
    // Held tells the state at the end of the frame, hence false although down is true.
    EXPECT_EQ(Button0(), (Flags{true, false, true}));
    rt.Step();
    EXPECT_EQ(Button0(), (Flags{true, true, false})) << "the second press is not lost";
    EXPECT_EQ(Input::mousePosition(), Vector2(2, 2));
}

TEST_F(InputPolled, TouchesReportPhasesDeltasAndOrder) {
    InputEvents::PointerDown(3, {10, 10});
    rt.Step();
    InputEvents::PointerDown(1, {50, 50});
    InputEvents::PointerMove(3, {14, 13});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch first = Input::GetTouch(0);
    EXPECT_EQ(first.fingerId, 3) << "touches are listed in the order they went down";
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    // From (10, 10) to (14, 13) since the frame before.
    EXPECT_EQ(first.deltaPosition, Vector2(4, 3));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), Vector2(14, 13)) << "the first finger is the primary pointer";

    InputEvents::PointerUp(3, {14, 13});
    rt.Step();
    // A lifted finger stays listed for the frame of its release, so finger 1 is still at index 1;
    // it is at index 0 in the next frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    InputEvents::PointerCancel(1);
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "finger 1 never became primary while 3 was held";
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputPolled, KeysReportDownHeldAndUpPerFrame) {
    for (Key key : {Key::Escape, Key::Back, Key::S, Key::Enter, Key::Digit7}) {
        SCOPED_TRACE(static_cast<int>(key));
        InputEvents::KeyDown(key);
        rt.Step();
        EXPECT_EQ(KeyFlags(key), (Flags{true, true, false}));
        InputEvents::KeyDown(key);  // the platform repeating a held key
        rt.Step();
        // A repeat must not count as a new press, or a game would act again and again while the
        // key is held.
        EXPECT_EQ(KeyFlags(key), (Flags{false, true, false}));
        InputEvents::KeyUp(key);
        rt.Step();
        EXPECT_EQ(KeyFlags(key), (Flags{false, false, true}));
        rt.Step();
        EXPECT_EQ(KeyFlags(key), (Flags{false, false, false}));
    }
    EXPECT_FALSE(Input::GetKey(Key::A)) << "other keys are untouched";
}

TEST_F(InputPolled, AQuickKeyPressInOneFrameIsSeenAndTheNextWaits) {
    InputEvents::KeyDown(Key::Space);
    InputEvents::KeyUp(Key::Space);
    InputEvents::KeyDown(Key::Space);
    rt.Step();
    EXPECT_EQ(KeyFlags(Key::Space), (Flags{true, false, true}));
    rt.Step();
    EXPECT_EQ(KeyFlags(Key::Space), (Flags{true, true, false}));
}

TEST_F(InputPolled, TypedTextLastsOneFrame) {
    InputEvents::TextInput("ab");
    // Bytes outside ASCII, which must arrive unchanged and joined to the earlier text in the order
    // sent.
    InputEvents::TextInput("\xe4\xbd\xa0");
    rt.Step();
    EXPECT_EQ(Input::inputString(), "ab\xe4\xbd\xa0");
    rt.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputPolled, BadEventsAreRefusedWithAnError) {
    LogCapture log;
    InputEvents::PointerDown(-7, {0, 0});
    InputEvents::KeyDown(Key::None);
    rt.Step();
    // Pointer -7 and Key::None give one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Stray moves and releases of pointers that are not down are ignored.
    InputEvents::PointerMove(4, {1, 1});
    InputEvents::PointerUp(4, {1, 1});
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A plain TEST, because the fixture would keep a runtime of its own alive while this test needs
// two in turn.
TEST(InputRuntime, EachRuntimeStartsWithoutInput) {
    {
        HeadlessRuntime first;
        InputEvents::KeyDown(Key::Escape);
        InputEvents::PointerDown(0, {1, 1});
        first.Step();
        ASSERT_TRUE(Input::GetKey(Key::Escape));
        InputEvents::KeyUp(Key::Escape);  // queued, never delivered
    }
    HeadlessRuntime second;
    // Read before any step, this shows that the held state is gone; the reads after the step show
    // that the queued release is gone too.
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    second.Step();
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputPolled, ScriptedGesturesRunFramesOfTheClock) {
    HeadlessInput gestures(rt);
    const int start = rt.runtime().frameCount();
    gestures.KeyPress(Key::Back);
    // One frame for the press and one for the release, and the test is left in the release frame.
    EXPECT_EQ(rt.runtime().frameCount(), start + 2);
    EXPECT_TRUE(Input::GetKeyUp(Key::Back));

    const double before = rt.runtime().time();
    gestures.Drag({0, 0}, {100, 0}, 0.5, 5);
    EXPECT_NEAR(rt.runtime().time() - before, 0.5 + 2 * HeadlessRuntime::kDefaultFrameTime, 1e-6)
        << "a press frame, half a second of moves, a release frame";
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 0));
}

TEST_F(InputPolled, GesturesCanRunOnAClockOfTheCallersOwn) {
    // The caller steps the frames (a window paced to real time does so): each gesture's frames
    // reach it with the gesture's frame time, the last move of a drag possibly shorter.
    std::vector<double> frames;
    // Captures by reference, so frames and rt must outlive the gestures. The callback has to step
    // the runtime itself, or the queued events would not be applied.
    HeadlessInput gestures([&](double deltaTime) {
        frames.push_back(deltaTime);
        rt.Step(deltaTime);
    });
    gestures.SetFrameTime(0.1);
    gestures.Tap({10, 10});
    EXPECT_EQ(frames, (std::vector<double>{0.1, 0.1}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frames.clear();
    gestures.Drag({0, 0}, {100, 0}, 0.25, 1);
    ASSERT_EQ(frames.size(), 5u) << "a press, a move of 0.25 s in frames of 0.1 s, a release";
    // Frames 1 to 3 are the moves: two of 0.1 s leave 0.05 s for the last, so the drag keeps its
    // 0.25 s.
    EXPECT_DOUBLE_EQ(frames[3], 0.05);
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 0));
}

// Two fingers spread apart: the game reads the pinch from the touches.
class PinchProbe : public Component {
public:
    std::vector<float> distances;
    void Update() override {
        // Other frames are skipped, so the number of entries also tells in how many frames both
        // fingers were listed.
        if (Input::touchCount() == 2)
            distances.push_back(glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position));
    }
};

TEST_F(InputPolled, PinchMovesTwoFingersApart) {
    auto& probe = GameObject::Create("probe").AddComponent<PinchProbe>();
    HeadlessInput(rt).Pinch({500, 500}, 100, 300, 0, 4);
    // The release frame counts because lifted fingers are still listed in it. Even steps give 100,
    // 150, 200, 250, 300 and 300 again, so index 2 is the second move.
    ASSERT_EQ(probe.distances.size(), 6u) << "down, four moves, up";
    EXPECT_FLOAT_EQ(probe.distances.front(), 100);
    EXPECT_FLOAT_EQ(probe.distances[2], 200);
    EXPECT_FLOAT_EQ(probe.distances.back(), 300);
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
