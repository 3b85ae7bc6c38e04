#pragma once

#include <functional>

namespace engine {

// Measures the real time between frames for Runtime::Step and holds frames to a rate cap. With a
// cap of N frames a second, a frame that ends early waits until 1/N s has passed since the last one
// began; 0 means no cap (vsync paces the loop). A frame time is at most kMaxFrameTime, so a stall
// (a dragged window, a debugger) does not make the game jump; the first frame lasts 1/60 s.
class SdlFrameClock {
public:
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr double kFirstFrameTime = 1.0 / 60.0;

    // Where the time comes from: seconds on a steady clock, and a wait of about the given seconds.
    struct TimeSource {
        std::function<double()> now;
        std::function<void(double)> wait;
        // SDL's performance counter and SDL_Delay.
        static TimeSource System();
    };

    // Negative caps count as 0.
    explicit SdlFrameClock(int frameRateCap = 0, TimeSource source = TimeSource::System());

    int frameRateCap() const { return cap_; }
    // Waits as the cap asks, then gives the seconds since the previous call.
    double NextFrame();

private:
    int cap_;
    TimeSource source_;
    double last_ = -1;
};

}  // namespace engine
