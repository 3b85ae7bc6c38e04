#include "engine/headless/HeadlessRuntime.h"

#include "engine/input/InputServices.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(RuntimeOptions options, ScreenSize screen) {
    auto platform = std::make_unique<HeadlessPlatform>(screen);
    platform_ = platform.get();
    runtime_ = std::make_unique<Runtime>(std::move(options), std::move(platform));
    // Input first, so its hooks lead their phases.
    InputServices::For(*runtime_);
}

void HeadlessRuntime::Advance(double seconds, double frameTime) {
    // Whole frames first; a remainder below a microsecond is rounding, not a frame.
    while (seconds > 1e-6) {
        const double dt = seconds < frameTime ? seconds : frameTime;
        runtime_->Step(dt);
        seconds -= dt;
    }
}

void HeadlessRuntime::StepFrames(int count, double frameTime) {
    for (int i = 0; i < count; ++i) runtime_->Step(frameTime);
}

}  // namespace engine
