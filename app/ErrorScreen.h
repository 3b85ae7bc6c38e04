#pragma once

#include <string>

namespace engine {
class Text;
}

// What the window shows when the game cannot run: a full-screen dark panel with the reason, drawn
// by the engine's UI like any other screen, so the player sees why instead of a blank or broken
// game. It has its own camera and canvas and needs nothing from the game's content.
class ErrorScreen {
public:
    // Builds the screen in the active scene; the text it shows is returned.
    static engine::Text& Show(const std::string& reason);
};
