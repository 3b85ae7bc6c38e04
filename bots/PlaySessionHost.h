#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

// What a play session runs the game on: a runtime and the way it makes a frame. Headless, a frame
// is a step of the simulated clock; in a window it is also drawn and paced to real time so a person
// can watch. Made by the session at each launch and dropped at each kill.
class PlaySessionHost {
public:
    virtual ~PlaySessionHost() = default;

    virtual engine::Runtime& runtime() = 0;
    // One frame of `deltaTime` simulated seconds.
    virtual void Frame(double deltaTime) = 0;
    // Whether the person watching closed the window (never headless).
    virtual bool closed() const = 0;
    // Saves what the screen shows next to `basePath` (see PlaySession::SaveScreen).
    virtual std::string SaveScreen(const std::string& basePath) = 0;

    static std::unique_ptr<PlaySessionHost> MakeHeadless(engine::RuntimeOptions options);
    // Throws std::runtime_error when no window can open (or the build has no window backend).
    static std::unique_ptr<PlaySessionHost> MakeWindow(engine::RuntimeOptions options,
                                                       const CommandLineOptions& windowOptions);
};
