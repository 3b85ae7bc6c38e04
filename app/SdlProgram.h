#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

namespace engine {
struct SdlPlatformSettings;
}

// The program's window mode: the game in an SDL window. Built only with the window backend; without
// it WindowAvailable() is false and DefaultDataPath() empty (app/NoSdlProgram.cpp).
class SdlProgram {
public:
    // Opens the window, starts the media player when the build has one, loads the start scene and
    // plays until the player closes the window or the game quits (or --frames have run). A window
    // that cannot open is reported on `err` and gives Program::kExitFailed.
    static int Run(const CommandLineOptions& options, const engine::RuntimeOptions& runtimeOptions, std::ostream& err);
    // Fills the raster cache for the content's SVG pictures (no window needed); Program::kExitFailed
    // when some picture has no raster.
    static int Rasterise(const engine::RuntimeOptions& runtimeOptions, std::ostream& out);
    static bool WindowAvailable();
    // The window the options ask for (size, full screen, vsync, font) on the given content; defined
    // only in a build with the window backend.
    static engine::SdlPlatformSettings WindowSettings(const CommandLineOptions& options,
                                                      const engine::RuntimeOptions& runtimeOptions);
    static std::string DefaultDataPath();
};
