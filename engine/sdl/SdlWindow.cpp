/*
 * Opens a window with a renderer and answers questions about their sizes. The constructor either
 * ends with both or throws, having closed a window it had already opened. A windowed start may
 * then be shrunk and centred on its display by FitIntoDisplay, which reckons in points; only
 * outputSize counts pixels.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// The design screen's shape, portrait 1080 x 1920.
constexpr int kAspectWidth = 9;
constexpr int kAspectHeight = 16;
constexpr int kDefaultDisplayRate = 60;
constexpr int kAssumedTitleBar = 48;

}  // namespace

SdlWindow::SdlWindow(const SdlWindowSettings& settings) {
    if (settings.width < 1 || settings.height < 1)
        throw std::runtime_error("the window needs a size of at least 1 x 1, not " + std::to_string(settings.width) +
                                 " x " + std::to_string(settings.height));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The desktop kind of fullscreen covers the screen at its present resolution instead of
    // switching the display mode.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    Uint32 rendererFlags = settings.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Only the GPU renderer is asked to wait for the display. The software renderer, chosen or
    // fallen back to, is made without vsync, so presenting need not pace the frames.
    if (settings.vsync && !settings.softwareRenderer) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    // No GPU renderer here: the software one draws the same picture.
    if (!renderer_ && !settings.softwareRenderer) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        // The message is copied first because closing the window may change SDL's error text. The
        // window is closed by hand, as the destructor does not run for a constructor that throws.
        const std::string message = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot make a renderer for the window: " + message);
    }
    // Applies to filled shapes and lines; textures carry their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (settings.fitToDisplay && !settings.fullscreen) FitIntoDisplay({settings.width, settings.height});
}

WindowSize SdlWindow::FitSize(WindowSize wanted, WindowSize available) {
    // A size that fits is kept with its own shape, even when that is not 9:16.
    if (wanted.width <= available.width && wanted.height <= available.height) return wanted;
    // For 540 x 960 in 1366 x 700 the steps are min(151, 43) = 43, which gives 387 x 688. The
    // lower bound of 1 keeps the size positive when the frame leaves no room at all.
    const int steps = std::max(1, std::min(available.width / kAspectWidth, available.height / kAspectHeight));
    return {steps * kAspectWidth, steps * kAspectHeight};
}

void SdlWindow::FitIntoDisplay(WindowSize wanted) {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable;
    // Without a known display area the window keeps the size and place it was created with.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    // Some systems know the frame only once the window is on screen (X11): until then room is kept
    // for a usual title bar, so the title bar never ends up above the screen.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    if (top <= 0) top = kAssumedTitleBar;
    const WindowSize available{usable.w - left - right, usable.h - top - bottom};
    const WindowSize size = FitSize(wanted, available);
    SDL_SetWindowSize(window_, size.width, size.height);
    // The position is that of the content without its frame, so the left and top borders are
    // added. With a top of 48 and 688 of 700 points used, the content starts 48 + 6 = 54 below the
    // usable area's top. A window larger than the room starts at its upper-left corner instead of
    // being centred beyond it.
    SDL_SetWindowPosition(window_, usable.x + left + std::max(0, (available.width - size.width) / 2),
                          usable.y + top + std::max(0, (available.height - size.height) / 2));
}

SdlWindow::~SdlWindow() {
    // The renderer goes first because it draws into the window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

unsigned SdlWindow::id() const { return SDL_GetWindowID(window_); }

Vector2 SdlWindow::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 SdlWindow::outputSize() const {
    int width = 0, height = 0;
    // When SDL cannot tell the pixels, the size in points stands in, as on a display with one
    // pixel per point.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return windowSize();
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

int SdlWindow::displayRate() const {
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when the display does not state one.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return kDefaultDisplayRate;
    return mode.refresh_rate;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
