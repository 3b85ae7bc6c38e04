#include "engine/sdl/SdlFrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlFrameClock::TimeSource SdlFrameClock::TimeSource::System() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return {[frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; },
            [](double seconds) {
                // Sleep whole milliseconds, leaving the last one to the caller's next check.
                if (seconds > 0.001) SDL_Delay(static_cast<Uint32>((seconds - 0.001) * 1000));
            }};
}

SdlFrameClock::SdlFrameClock(int frameRateCap, TimeSource source)
    : cap_(std::max(frameRateCap, 0)), source_(std::move(source)) {}

double SdlFrameClock::NextFrame() {
    if (last_ < 0) {
        last_ = source_.now();
        return kFirstFrameTime;
    }
    if (cap_ > 0) {
        const double until = last_ + 1.0 / cap_;
        for (double now = source_.now(); now < until; now = source_.now()) source_.wait(until - now);
    }
    const double now = source_.now();
    const double elapsed = now - last_;
    last_ = now;
    return std::clamp(elapsed, 0.0, kMaxFrameTime);
}

}  // namespace engine
