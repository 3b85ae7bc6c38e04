/*
 * Translates the window options into the SDL platform's settings, field by field and without
 * keeping any state.
 */
#include "app/SdlWindowSettings.h"

engine::SdlPlatformSettings SdlWindowSettings::Of(const CommandLineOptions& options,
                                                  const engine::RuntimeOptions& runtimeOptions) {
    engine::SdlPlatformSettings settings;
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.fullscreen = options.fullscreen;
    // Inverted: a size the user gave must not be fitted to the display.
    settings.window.fitToDisplay = !options.windowSizeGiven;
    settings.window.vsync = options.vsync;
    settings.fontPath = options.fontPath;
    settings.contentRoot = runtimeOptions.contentRoot;
    return settings;
}
