#pragma once

#include <functional>

namespace engine {

// Measures the real time between frames for Runtime::Step and paces the loop. It holds frames to a
// rate of N a second: a frame that ends early waits until 1/N s has passed since the last one began.
// Where presenting waits for the display (vsync), a presented frame is already paced and waits no
// more, unless the rate is an explicit cap. The clock checks that claim: when presented frames come
// at less than half the display's period on average over kProbeFrames, presenting does not wait
// (SDL's dummy and offscreen drivers, some drivers that ignore vsync) and the clock paces every frame
// from then on. A wait ends early when an event arrives, so input and a quit are handled at once.
// A frame time is at most kMaxFrameTime, so a stall (a dragged window, a debugger) does not make the
// game jump; the first frame lasts 1/60 s.
class SdlFrameClock {
public:
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr double kFirstFrameTime = 1.0 / 60.0;
    static constexpr int kProbeFrames = 30;

    // Where the time comes from: seconds on a steady clock, and a wait of about the given seconds
    // that returns true when it ended early because an event is waiting.
    struct TimeSource {
        std::function<double()> now;
        std::function<bool(double)> wait;
        // SDL's performance counter, and SDL_WaitEventTimeout.
        static TimeSource System();
    };

    struct Pacing {
        int rate = 60;              // frames a second; 0 or less: no pacing
        bool displayWaits = false;  // presenting is said to wait for the display
        bool explicitCap = false;   // the rate holds even when the display waits
    };

    explicit SdlFrameClock(Pacing pacing, TimeSource source = TimeSource::System());

    int rate() const { return pacing_.rate; }
    // Whether presented frames are taken as paced by the display (false once the probe found not).
    bool displayPaces() const { return pacing_.displayWaits; }
    // Waits as the pacing asks (`presented`: this frame was shown), then gives the seconds since the
    // previous call.
    double NextFrame(bool presented);

private:
    void Probe(double elapsed);

    Pacing pacing_;
    TimeSource source_;
    double last_ = -1;
    int probeFrames_ = 0;
    double probeSeconds_ = 0;
};

}  // namespace engine
