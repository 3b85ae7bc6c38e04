#include <gtest/gtest.h>

#include "engine/sdl/SdlFrameClock.h"

namespace {

using engine::SdlFrameClock;

// A steady clock that moves only when told: frames take `work` seconds and waits last what they ask
// (the system wakes a little late), or end at once when an event is waiting.
struct FakeTime {
    double clock = 10;
    double waited = 0;
    int waits = 0;
    bool eventWaiting = false;

    SdlFrameClock::TimeSource Source() {
        return {[this] { return clock; },
                [this](double seconds) {
                    ++waits;
                    if (eventWaiting) return true;
                    clock += seconds + 0.0002;
                    waited += seconds;
                    return false;
                }};
    }
};

SdlFrameClock::Pacing Pacing(int rate, bool displayWaits, bool explicitCap) {
    SdlFrameClock::Pacing pacing;
    pacing.rate = rate;
    pacing.displayWaits = displayWaits;
    pacing.explicitCap = explicitCap;
    return pacing;
}

TEST(SdlFrameClock, FrameTimesAreHeldToTheCapAndLimitedAfterAStall) {
    FakeTime time;
    SdlFrameClock capped(Pacing(50, true, true), time.Source());
    EXPECT_DOUBLE_EQ(capped.NextFrame(true), 1.0 / 60);
    time.clock += 0.005;  // a quick frame waits for the rest of its 1/50 s, vsync or not
    EXPECT_NEAR(capped.NextFrame(true), 0.02, 0.001);
    EXPECT_NEAR(time.waited, 0.015, 1e-9);
    time.clock += 0.03;  // a slow frame does not wait
    EXPECT_NEAR(capped.NextFrame(false), 0.03, 1e-9);
    time.clock += 5;  // a stall counts as the longest frame
    EXPECT_DOUBLE_EQ(capped.NextFrame(false), SdlFrameClock::kMaxFrameTime);

    SdlFrameClock unpaced(Pacing(0, false, false), time.Source());
    unpaced.NextFrame(false);
    time.waited = 0;
    time.clock += 0.001;
    EXPECT_NEAR(unpaced.NextFrame(false), 0.001, 1e-9);
    EXPECT_EQ(time.waited, 0);
}

TEST(SdlFrameClock, ADisplayThatHoldsPresentedFramesPacesThemAndStillFramesWaitForTheirTurn) {
    FakeTime time;
    SdlFrameClock clock(Pacing(60, true, false), time.Source());
    clock.NextFrame(true);
    for (int frame = 0; frame < 3 * SdlFrameClock::kProbeFrames; ++frame) {
        time.clock += 1.0 / 60;  // presenting waited for the display
        EXPECT_NEAR(clock.NextFrame(true), 1.0 / 60, 1e-9);
    }
    EXPECT_TRUE(clock.displayPaces());
    EXPECT_EQ(time.waits, 0);

    // Nothing changed, nothing was presented: the display did not wait, the clock does.
    time.clock += 0.001;
    EXPECT_NEAR(clock.NextFrame(false), 1.0 / 60, 0.001);
    EXPECT_NEAR(time.waited, 1.0 / 60 - 0.001, 1e-9);
}

TEST(SdlFrameClock, ADisplayThatDoesNotWaitIsFoundOutAndTheClockPacesInstead) {
    FakeTime time;
    SdlFrameClock clock(Pacing(60, true, false), time.Source());
    clock.NextFrame(true);
    // The driver says vsync but presents at once, as SDL's dummy and offscreen drivers do.
    for (int frame = 0; frame < SdlFrameClock::kProbeFrames; ++frame) {
        time.clock += 0.001;
        clock.NextFrame(true);
    }
    EXPECT_FALSE(clock.displayPaces());
    double seconds = 0;
    const double start = time.clock;
    for (int frame = 0; frame < 60; ++frame) {
        time.clock += 0.001;
        seconds += clock.NextFrame(true);
    }
    EXPECT_NEAR(time.clock - start, 1.0, 0.02) << "60 frames take a second again";
    EXPECT_NEAR(seconds, time.clock - start, 1e-9);
}

TEST(SdlFrameClock, AnEventEndsTheWaitAtOnce) {
    FakeTime time;
    SdlFrameClock clock(Pacing(10, false, true), time.Source());
    clock.NextFrame(false);
    time.clock += 0.002;
    time.eventWaiting = true;  // a key, a click or a quit
    EXPECT_NEAR(clock.NextFrame(false), 0.002, 1e-9);
    EXPECT_EQ(time.waits, 1);
    EXPECT_EQ(time.waited, 0);
}

}  // namespace
