#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"

namespace engine {

// A runtime on the headless platform whose clock moves only when told: tests and bots call
// Step for one frame or Advance for a span of frames at a fixed frame time.
class HeadlessRuntime {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    explicit HeadlessRuntime(RuntimeOptions options = {}, ScreenSize screen = {});

    void Step(double deltaTime = kDefaultFrameTime) { runtime_->Step(deltaTime); }
    // Runs frames of `frameTime` until `seconds` have passed (the last frame may be shorter).
    void Advance(double seconds, double frameTime = kDefaultFrameTime);
    // Runs `count` frames of `frameTime`.
    void StepFrames(int count, double frameTime = kDefaultFrameTime);

    Runtime& runtime() const { return *runtime_; }
    HeadlessPlatform& platform() const { return *platform_; }

private:
    HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
