#pragma once

#include <cstdlib>
#include <memory>

#include "engine/sdl/SdlRuntime.h"
#include "tests/TempDir.h"

// The window runtime the drawing benchmarks measure: a hidden 540 x 960 window with the software
// renderer, content and data in `folder`, on SDL's dummy drivers unless the environment names others.
inline std::unique_ptr<engine::SdlRuntime> MakeBenchWindow(const TempDir& folder) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::RuntimeOptions options;
    options.persistentDataPath = folder.path();
    options.contentRoot = folder.path();
    engine::SdlPlatformSettings settings;
    settings.window = {540, 960, false, false, true, true, false, "bench"};
    return std::make_unique<engine::SdlRuntime>(options, settings);
}
