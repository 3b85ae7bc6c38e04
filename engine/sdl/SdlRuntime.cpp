/*
 * Builds an SDL platform, hands it to a new runtime and steps that runtime until a quit or a frame
 * limit. The constructor hooks in the input services before any frame can run; the loop then picks
 * one of two clocks for each frame and passes the time it returns to the runtime.
 */
#include "engine/sdl/SdlRuntime.h"

#include <SDL.h>

#include "engine/input/InputServices.h"
#include "engine/sdl/SdlFrameClock.h"

namespace engine {

namespace {

// A minimised or backgrounded window shows nothing: a few frames a second keep the game's clock and
// the media going without spinning the processor.
constexpr int kRateWhilePaused = 10;

bool HasVsync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace

SdlRuntime::SdlRuntime(RuntimeOptions options, SdlPlatformSettings settings) {
    if (settings.rasterFolder.empty() && !options.persistentDataPath.empty())
        settings.rasterFolder = RasterFolderFor(options);
    // The runtime takes ownership two lines down, so the raw pointer is kept first; it stays
    // usable only while runtime_ lives.
    auto platform = std::make_unique<SdlPlatform>(std::move(settings));
    platform_ = platform.get();
    runtime_ = std::make_unique<Runtime>(std::move(options), std::move(platform));
    InputServices::For(*runtime_);
}

int SdlRuntime::Run(std::optional<int> maxFrames, int frameRateCap) {
    SdlFrameClock::Pacing pacing;
    pacing.rate = frameRateCap > 0 ? frameRateCap : platform_->window().displayRate();
    pacing.displayWaits = HasVsync(platform_->window().renderer()) && platform_->presents();
    pacing.explicitCap = frameRateCap > 0;
    SdlFrameClock running(pacing);
    SdlFrameClock paused({kRateWhilePaused, false, true});
    int frames = 0;
    // Both conditions are tested before a frame starts, so a limit of 0 runs none.
    while ((!maxFrames || frames < *maxFrames) && !platform_->quitRequested()) {
        SdlFrameClock& clock = platform_->paused() ? paused : running;
        runtime_->Step(clock.NextFrame(platform_->presentedLastFrame()));
        ++frames;
    }
    return frames;
}

}  // namespace engine
