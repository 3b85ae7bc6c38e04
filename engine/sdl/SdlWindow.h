#pragma once

#include <string>

#include "engine/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlWindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // SDL's software renderer instead of the GPU one (tests, benchmarks, machines without a GPU).
    bool softwareRenderer = false;
    bool hidden = false;
    // The size is only a wish (no size was asked for): where it does not fit the display's usable
    // area with the window's frame, the window takes the largest portrait 9:16 size that does.
    bool fitToDisplay = false;
    std::string title = "escape";
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The game's resizable portrait window and its SDL renderer. The design screen is letterboxed into
// it (Letterbox); on high-density displays the renderer has more pixels than the window has points,
// so input and drawing each get their own fit. Throws std::runtime_error when SDL cannot make the
// window or the renderer, or for a size below 1.
class SdlWindow {
public:
    explicit SdlWindow(const SdlWindowSettings& settings);
    ~SdlWindow();

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    unsigned id() const;

    // The window's size in points (the unit of mouse and touch events).
    Vector2 windowSize() const;
    // The renderer's drawing area in pixels.
    Vector2 outputSize() const;
    Letterbox inputFit() const { return Letterbox(windowSize()); }
    Letterbox outputFit() const { return Letterbox(outputSize()); }

    void SetSize(int width, int height);
    // The refresh rate of the window's display; 60 where the system does not tell.
    int displayRate() const;

    // `wanted` where it fits into `available`, else the largest 9:16 size (of whole 9 x 16 steps)
    // that does; at least 9 x 16 points.
    static WindowSize FitSize(WindowSize wanted, WindowSize available);
    void SetFullscreen(bool fullscreen);

private:
    // Shrinks and centres the window into its display's usable area (without panels and docks),
    // leaving room for the frame the window manager puts around it.
    void FitIntoDisplay(WindowSize wanted);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
