#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "bots/LogRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessInput.h"

class PlaySessionHost;

struct PlaySessionOptions {
    std::string dataDir;  // the data folder (made by the caller)
    std::string contentDir;
    uint32_t seed = 0;                 // the runtime's random seed; the same seed on every launch
    std::string startScene;            // empty: build index 0, as the program does
    bool window = false;               // true: an SDL window, frames paced to real time so a person can watch
    CommandLineOptions windowOptions;  // size, font, ... (window only)
};

// The game as the scripted and the random player play it: launched as the program launches it (the
// tables, then the start scene, then one frame so the scene is there), driven by gestures through
// the real pointer path on frames of kFrameTime, killed and launched again as a phone does.
//
// A kill is what a phone does to an app: no quit notice and nothing written after the moment of the
// kill. The old runtime is torn down under FileSystem::WritesSuspended, with the log recorder muted,
// and a new one is made on the same data folder.
class PlaySession {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;  // the simulated frame, in a window too

    explicit PlaySession(PlaySessionOptions options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    bool launched() const { return launched_; }
    const std::string& launchError() const { return launchError_; }
    const PlaySessionOptions& options() const { return options_; }

    void StepFrames(int count);
    // Frames of kFrameTime until `seconds` have passed (the last one may be shorter).
    void Advance(double seconds);
    // Gestures on this session's clock; valid across restarts.
    engine::HeadlessInput& input() { return input_; }
    // Back, as the desktop sends it for Esc: the Escape key and the phone's Back key together, down
    // for one frame.
    void PressBack();

    // A kill (no clean shutdown), then a launch on the same data folder.
    void Restart();
    // A kill, the data folder emptied, a launch.
    void FreshInstall();

    // Over every launch of the session.
    double simulatedSeconds() const { return simulatedSeconds_; }
    int frames() const { return frames_; }
    // Whether the person watching closed the window.
    bool windowClosed() const;
    LogRecorder& log() { return log_; }

    // Saves what the screen shows next to `basePath`: "<basePath>.png" in a window, the object
    // tree's visible state as "<basePath>.txt" headless. Returns the file written ("" when it could
    // not).
    std::string SaveScreen(const std::string& basePath);
    // Throws engine::NullReferenceError when the last launch failed to make a runtime.
    engine::Runtime& runtime();

private:
    void Launch();
    void Kill();
    void Frame(double deltaTime);

    PlaySessionOptions options_;
    LogRecorder log_;
    std::unique_ptr<PlaySessionHost> host_;
    engine::HeadlessInput input_;
    bool launched_ = false;
    std::string launchError_;
    double simulatedSeconds_ = 0;
    int frames_ = 0;
};
