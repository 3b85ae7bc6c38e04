/*
 * Runs the game in an SDL window. Run() creates the runtime, hooks up sound and video where built
 * in, loads the tables and the start scene, then hands control to the frame loop and turns the
 * outcome into an exit code. When the tables fail, the loop still runs, showing ErrorScreen
 * instead of a scene. Rasterise() is a separate path that only fills the raster cache.
 */
#include "app/SdlProgram.h"

#include <ostream>
#include <stdexcept>

#include "app/ErrorScreen.h"
#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SvgRasterCache.h"

// The sound and video of the desktop backend, when the build has them.
#ifdef ESCAPE_WITH_SDL_MEDIA
#include "engine/sdl/media/SdlMedia.h"
#endif

int SdlProgram::Run(const CommandLineOptions& options, const engine::RuntimeOptions& runtimeOptions,
                    std::ostream& err) {
    if (!WindowAvailable()) {
        err << "escape: no display to open a window on; start it with --headless\n";
        return Program::kExitFailed;
    }
    // Declared outside the try block so that the runtime outlives it.
    std::unique_ptr<engine::SdlRuntime> game;
    try {
        game = std::make_unique<engine::SdlRuntime>(runtimeOptions, WindowSettings(options, runtimeOptions));
    } catch (const std::runtime_error& e) {
        err << "escape: " << e.what() << "\nescape: without a display, start it with --headless\n";
        return Program::kExitFailed;
    }
#ifdef ESCAPE_WITH_SDL_MEDIA
    // Made after the window and gone before the runtime, which it holds. Sound follows the frame's
    // updates: it is synced in the drawing phase.
    engine::SdlMedia media(game->runtime());
    // Both hooks hold media by reference, so it must stay in scope for as long as frames run.
    game->runtime().AddPhaseHook(engine::FramePhase::Render, [&media] { media.Update(); });
    game->platform().AddPauseHook([&media](bool paused) { media.SetPaused(paused); });
#endif
    std::string error;
    const bool ready = Program::LoadGameData(&error);
    // A scene that cannot load ends the program at once, with the reason in the log only; failed
    // tables skip this step and go to the error screen.
    if (ready && !Program::LoadStartScene(options)) return Program::kExitFailed;
    if (!ready) ErrorScreen::Show(error);
    const engine::RuntimeOptions& used = game->runtime().options();
    engine::Log::Info("escape: in a window; data in \"" + used.persistentDataPath + "\", content in \"" +
                      used.contentRoot + "\", seed " + std::to_string(used.randomSeed));
    const int frames = game->Run(options.frames, options.frameRateCap);
    engine::Log::Info("escape: ran " + std::to_string(frames) + " frames");
    // Needs the runtime still alive, so it comes after the loop but before the return. A picture
    // that cannot be saved fails an otherwise good run.
    if (!options.snapshotPath.empty() && !game->platform().SaveSnapshot(game->runtime(), options.snapshotPath))
        return Program::kExitFailed;
    // Closing the error screen is a normal end of the loop, so the failure has to be remembered in
    // ready.
    return ready ? Program::kExitOk : Program::kExitFailed;
}

int SdlProgram::Rasterise(const engine::RuntimeOptions& runtimeOptions, std::ostream& out) {
    engine::SvgRasterCache rasters(engine::SdlRuntime::RasterFolderFor(runtimeOptions));
    const int ready = rasters.Prepare(runtimeOptions.contentRoot);
    out << "escape: " << ready << " pictures rasterised into \"" << rasters.folder() << "\" ("
        << rasters.rasterisations() << " rasters drawn, the rest were there)\n";
    // Decided by failures, not by the number of pictures.
    return rasters.failures() == 0 ? Program::kExitOk : Program::kExitFailed;
}

bool SdlProgram::WindowAvailable() { return engine::SdlLibraries::VideoAvailable(); }

engine::SdlPlatformSettings SdlProgram::WindowSettings(const CommandLineOptions& options,
                                                       const engine::RuntimeOptions& runtimeOptions) {
    engine::SdlPlatformSettings settings;
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.fullscreen = options.fullscreen;
    // Only the default size may be fitted to the display; one given with --window is kept, even
    // 540x960.
    settings.window.fitToDisplay = !options.windowSizeGiven;
    settings.window.vsync = options.vsync;
    settings.fontPath = options.fontPath;
    // Taken from the runtime options because options.contentDir is empty when --content was not
    // given.
    settings.contentRoot = runtimeOptions.contentRoot;
    return settings;
}

std::string SdlProgram::DefaultDataPath() { return engine::SdlPlatform::DefaultDataPath(); }

// Defined beside the backend, so the file that is linked gives the answer.
bool Program::hasWindowBackend() { return true; }
