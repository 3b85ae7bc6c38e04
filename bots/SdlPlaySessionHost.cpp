#include <memory>

#include "app/SdlProgram.h"
#include "bots/PlaySessionHost.h"
#include "engine/sdl/SdlFrameClock.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SdlRuntime.h"

// The sound and video of the desktop backend, when the build has them.
#ifdef ESCAPE_WITH_SDL_MEDIA
#include "engine/sdl/media/SdlMedia.h"
#endif

namespace {

// The game in a window. Each frame still moves the game's clock by the simulated frame, so a run
// does what it does headless; the frame clock only holds it to real time so it can be watched.
class WindowHost : public PlaySessionHost {
public:
    WindowHost(engine::RuntimeOptions options, const CommandLineOptions& windowOptions)
        : game_(options, SdlProgram::WindowSettings(windowOptions, options)),
          clock_({windowOptions.frameRateCap > 0 ? windowOptions.frameRateCap : 60, false, true}) {
#ifdef ESCAPE_WITH_SDL_MEDIA
        media_ = std::make_unique<engine::SdlMedia>(game_.runtime());
        game_.runtime().AddPhaseHook(engine::FramePhase::Render, [this] { media_->Update(); });
#endif
    }

    engine::Runtime& runtime() override { return game_.runtime(); }

    void Frame(double deltaTime) override {
        game_.Step(deltaTime);
        clock_.NextFrame(game_.platform().presentedLastFrame());
    }

    bool closed() const override { return game_.platform().quitRequested(); }

    std::string SaveScreen(const std::string& basePath) override {
        const std::string path = basePath + ".png";
        return game_.platform().SaveSnapshot(game_.runtime(), path) ? path : "";
    }

private:
    engine::SdlRuntime game_;
    engine::SdlFrameClock clock_;
#ifdef ESCAPE_WITH_SDL_MEDIA
    // Made after the window and gone before the runtime, which it holds.
    std::unique_ptr<engine::SdlMedia> media_;
#endif
};

}  // namespace

std::unique_ptr<PlaySessionHost> PlaySessionHost::MakeWindow(engine::RuntimeOptions options,
                                                             const CommandLineOptions& windowOptions) {
    if (!engine::SdlLibraries::VideoAvailable()) throw std::runtime_error("no display to open a window on");
    return std::make_unique<WindowHost>(std::move(options), windowOptions);
}
