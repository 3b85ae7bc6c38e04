#pragma once

#include "engine/core/Platform.h"

namespace engine {

// The platform without a window: draws nothing, has a fixed screen size and records a quit.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(ScreenSize screen = {}) : screen_(screen) {}

    std::string name() const override { return "headless"; }
    ScreenSize screenSize() const override { return screen_; }
    void SetScreenSize(ScreenSize screen) { screen_ = screen; }
    void RequestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

private:
    ScreenSize screen_;
    bool quitRequested_ = false;
};

}  // namespace engine
