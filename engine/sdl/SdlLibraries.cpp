#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

int& Users() {
    static int users = 0;
    return users;
}

}  // namespace

SdlLibraries::SdlLibraries() {
    if (Users()++ > 0) return;
    // Touches come as touches and the mouse as the mouse: the input layer makes the primary pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // Pictures drawn smaller or larger than their pixels are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        --Users();
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        const std::string message = SDL_GetError();
        IMG_Quit();
        SDL_Quit();
        --Users();
        throw std::runtime_error("cannot start SDL_image or SDL_ttf: " + message);
    }
}

SdlLibraries::~SdlLibraries() {
    if (--Users() > 0) return;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool SdlLibraries::VideoAvailable() {
    if (Users() > 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to its offscreen driver where there is no display: that is no window for a
    // player, unless it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == "offscreen" || driver == "dummy";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !invisible || (requested && driver == requested);
}

}  // namespace engine
