#include "engine/sdl/SdlFrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlFrameClock::SdlFrameClock(int frameRateCap)
    : cap_(std::max(frameRateCap, 0)), frequency_(SDL_GetPerformanceFrequency()) {}

double SdlFrameClock::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

double SdlFrameClock::NextFrame() {
    if (last_ < 0) {
        last_ = Now();
        return kFirstFrameTime;
    }
    if (cap_ > 0) {
        const double until = last_ + 1.0 / cap_;
        // Sleep most of the wait, then spin the last millisecond for an even pace.
        while (Now() < until - 0.002) SDL_Delay(1);
        while (Now() < until) {
        }
    }
    const double now = Now();
    const double elapsed = now - last_;
    last_ = now;
    return std::clamp(elapsed, 0.0, kMaxFrameTime);
}

}  // namespace engine
