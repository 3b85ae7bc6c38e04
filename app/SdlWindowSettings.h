#pragma once

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/sdl/SdlPlatform.h"

// The window the command line asks for, for the game's window and for a script or random player
// watched in one (window backend only).
class SdlWindowSettings {
public:
    SdlWindowSettings() = delete;

    static engine::SdlPlatformSettings Of(const CommandLineOptions& options,
                                          const engine::RuntimeOptions& runtimeOptions);
};
