#pragma once

#include <string>

namespace engine {

class Runtime;

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

// What a backend provides to the runtime: platform events, drawing, the screen and quitting.
// The headless backend implements it without a window; the sdl backend with one.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string name() const = 0;
    // Phase 1 of a frame: turn the platform's events into input state.
    virtual void PollEvents(Runtime&) {}
    // Phase 8 of a frame: draw the render data.
    virtual void Render(Runtime&) {}
    virtual ScreenSize screenSize() const = 0;
    // The game asked to quit; the backend ends its loop after the current frame.
    virtual void RequestQuit() = 0;
    virtual bool quitRequested() const = 0;
};

}  // namespace engine
