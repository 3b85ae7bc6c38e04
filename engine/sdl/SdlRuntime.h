#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine {

// A runtime on the SDL platform, with the input services hooked in first (as the headless runtime
// has them). Run is the game's loop: real frame times, vsync or a frame-rate cap, until the game or
// the player quits. Tests and benchmarks call Step with the frame time they want instead.
class SdlRuntime {
public:
    // Throws std::runtime_error when the platform cannot start.
    SdlRuntime(RuntimeOptions options, SdlPlatformSettings settings);

    // Runs frames until a quit or, when given, `maxFrames` frames; returns the number of frames run.
    // A cap of 0 paces the loop to the display's rate: by vsync where presenting waits for it, else
    // (no vsync, a frame that changed nothing and was not presented, a driver that does not wait) by
    // the frame clock. While the window is minimised or in the background, 10 frames a second.
    int Run(std::optional<int> maxFrames = std::nullopt, int frameRateCap = 0);
    void Step(double deltaTime) { runtime_->Step(deltaTime); }

    // The raster cache's folder for a run: the data folder's "RasterCache".
    static std::string RasterFolderFor(const RuntimeOptions& options) {
        return options.persistentDataPath + "/RasterCache";
    }

    Runtime& runtime() const { return *runtime_; }
    SdlPlatform& platform() const { return *platform_; }

private:
    SdlPlatform* platform_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
