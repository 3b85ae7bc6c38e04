#pragma once

namespace engine {

// Keeps SDL (video and events), SDL_image and SDL_ttf initialised while at least one instance lives,
// so several windows or test fixtures can share them. Throws std::runtime_error with SDL's message
// when a library cannot start (no video device, for example).
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();

    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // Whether SDL can open a window a player can see here (a display; SDL's offscreen or dummy
    // driver only when SDL_VIDEODRIVER names it); leaves SDL as it found it.
    static bool VideoAvailable();
};

}  // namespace engine
