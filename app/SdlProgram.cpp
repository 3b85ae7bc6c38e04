#include "app/SdlProgram.h"

#include <ostream>
#include <stdexcept>

#include "app/Program.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SdlRuntime.h"

// The media player (video and audio) of the desktop backend, when the build has it.
#if defined(ESCAPE_WITH_SDL_MEDIA) && __has_include("engine/sdl/media/SdlMedia.h")
#include "engine/sdl/media/SdlMedia.h"
#define ESCAPE_ATTACH_MEDIA 1
#endif

namespace {

engine::SdlPlatformSettings SettingsOf(const CommandLineOptions& options,
                                       const engine::RuntimeOptions& runtimeOptions) {
    engine::SdlPlatformSettings settings;
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.fullscreen = options.fullscreen;
    settings.window.vsync = options.vsync;
    settings.fontPath = options.fontPath;
    settings.contentRoot = runtimeOptions.contentRoot;
    return settings;
}

// Creates the media player after the window and hooks it into the platform's frame and pause
// notices. `holder` owns it and must go before the runtime does (the player holds the runtime).
template <class Holder>
void AttachMediaPlayer([[maybe_unused]] engine::SdlRuntime& game, [[maybe_unused]] Holder& holder) {
#ifdef ESCAPE_ATTACH_MEDIA
    auto media = std::make_unique<engine::SdlMedia>(game.runtime());
    engine::SdlMedia* player = media.get();
    holder = std::shared_ptr<void>(std::move(media));
    game.platform().AddFrameHook([player] { player->Update(); });
    game.platform().AddPauseHook([player](bool paused) { player->SetPaused(paused); });
#endif
}

}  // namespace

int SdlProgram::Run(const CommandLineOptions& options, const engine::RuntimeOptions& runtimeOptions,
                    std::ostream& err) {
    if (!WindowAvailable()) {
        err << "escape: no display to open a window on; start it with --headless\n";
        return Program::kExitFailed;
    }
    std::unique_ptr<engine::SdlRuntime> game;
    try {
        game = std::make_unique<engine::SdlRuntime>(runtimeOptions, SettingsOf(options, runtimeOptions));
    } catch (const std::runtime_error& e) {
        err << "escape: " << e.what() << "\nescape: without a display, start it with --headless\n";
        return Program::kExitFailed;
    }
    // Declared after the runtime, so it goes first.
    std::shared_ptr<void> media;
    AttachMediaPlayer(*game, media);
    if (!Program::LoadStartScene(options)) return Program::kExitFailed;
    if (options.startScene.empty() && !engine::SceneManager::LoadScene(0)) return Program::kExitFailed;
    const engine::RuntimeOptions& used = game->runtime().options();
    engine::Log::Info("escape: in a window; data in \"" + used.persistentDataPath + "\", content in \"" +
                      used.contentRoot + "\", seed " + std::to_string(used.randomSeed));
    const int frames = game->Run(options.frames, options.frameRateCap);
    engine::Log::Info("escape: ran " + std::to_string(frames) + " frames");
    return Program::kExitOk;
}

bool SdlProgram::WindowAvailable() { return engine::SdlLibraries::VideoAvailable(); }

std::string SdlProgram::DefaultDataPath() { return engine::SdlPlatform::DefaultDataPath(); }

bool Program::hasWindowBackend() { return true; }
