/*
 * Waits out the rest of a frame where the pacing asks for it and returns the clamped time since
 * the previous call. Time is read and spent only through the TimeSource, so another clock can
 * drive the same logic. NextFrame keeps the frame's start in last_ and hands display-paced frames
 * to Probe, which can clear displayWaits for good.
 */
#include "engine/sdl/SdlFrameClock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A wait this close to its end is not worth a trip through the system.
constexpr double kWaitSlack = 0.0005;

}  // namespace

SdlFrameClock::TimeSource SdlFrameClock::TimeSource::System() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return {[frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; },
            [](double seconds) {
                // Waits above kWaitSlack round to at least 1 ms, so NextFrame does not spin;
                // 0.0166 s becomes 17 ms. The null event leaves what arrived in the queue.
                const int milliseconds = static_cast<int>(std::lround(seconds * 1000));
                return milliseconds > 0 && SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
            }};
}

SdlFrameClock::SdlFrameClock(Pacing pacing, TimeSource source) : pacing_(pacing), source_(std::move(source)) {}

double SdlFrameClock::NextFrame(bool presented) {
    if (last_ < 0) {
        last_ = source_.now();
        return kFirstFrameTime;
    }
    const bool displayPaced = presented && pacing_.displayWaits;
    if (pacing_.rate > 0 && (!displayPaced || pacing_.explicitCap)) {
        const double until = last_ + 1.0 / pacing_.rate;
        for (double now = source_.now(); now < until - kWaitSlack; now = source_.now())
            if (source_.wait(until - now)) break;
    }
    const double now = source_.now();
    const double elapsed = now - last_;
    last_ = now;
    if (displayPaced) Probe(elapsed);
    return std::clamp(elapsed, 0.0, kMaxFrameTime);
}

void SdlFrameClock::Probe(double elapsed) {
    probeSeconds_ += elapsed;
    if (++probeFrames_ < kProbeFrames) return;
    const double average = probeSeconds_ / probeFrames_;
    probeFrames_ = 0;
    probeSeconds_ = 0;
    // At a rate of 60, an average below 8.3 ms fails the claim.
    if (pacing_.rate <= 0 || average >= 0.5 / pacing_.rate) return;
    pacing_.displayWaits = false;
    Log::Info("the display does not hold presented frames: the game paces itself to " + std::to_string(pacing_.rate) +
              " frames a second");
}

}  // namespace engine
