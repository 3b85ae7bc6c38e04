#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/sdl/SdlContentFiles.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

struct SDL_Surface;

namespace engine {

struct SdlPlatformSettings {
    SdlWindowSettings window;
    // The font file; empty: SdlFontCache::DefaultFontPath(contentRoot), which also stands in for a
    // font file that cannot be opened.
    std::string fontPath;
    std::string contentRoot;
    // Where rasters of SVG pictures are kept (SvgRasterCache); SdlRuntime makes it the data
    // folder's "RasterCache" when empty.
    std::string rasterFolder;
};

// The desktop (and, through SDL, Android) platform, made of small parts that it creates in this
// order and owns: the SDL libraries, the content reader (SdlContentFiles), the window with its renderer (SdlWindow),
// the drawing (SdlRenderer with its texture and font caches) and the input (SdlInput). The screen the game sees is the
// 1080 x 1920 design screen; the window shows it letterboxed.
//
// Each frame, in PollEvents: SDL's events become input, window events become the runtime's pause
// and focus notices (focus lost: every held pointer is cancelled and the media pause). In Render: the
// frame is worked out and, when it differs from the one on screen or the window was exposed, resized
// or restored, drawn and presented; a frame that changed nothing costs no drawing. The media player is not part of this
// library: the program syncs it in the runtime's Render phase and gives it the pause switch through AddPauseHook once
// the platform (and so the window) exists.
class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when SDL, the window or the renderer cannot start.
    explicit SdlPlatform(SdlPlatformSettings settings);
    ~SdlPlatform() override;

    std::string name() const override { return "sdl"; }
    void PollEvents(Runtime& runtime) override;
    void Render(Runtime& runtime) override;
    ScreenSize screenSize() const override;
    void RequestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    void AddPauseHook(std::function<void(bool paused)> hook) { pauseHooks_.push_back(std::move(hook)); }

    // Draws the runtime's current render data and returns it as a new RGBA surface of the
    // renderer's size (the caller frees it), or null on failure. Nothing is presented.
    SDL_Surface* RenderToSurface(Runtime& runtime);
    // The same, saved as a PNG; false (with an error logged) when it cannot be written.
    bool SaveSnapshot(Runtime& runtime, const std::string& path);

    // The folder for saves and preferences when the player names none: SDL's per-user folder for
    // the game (on Android the app's internal storage). Empty when SDL cannot tell.
    static std::string DefaultDataPath();

    SdlWindow& window() { return *window_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlInput& input() { return *input_; }
    bool paused() const { return paused_; }
    bool presents() const { return presents_; }
    // Whether the last Render showed a new picture (false when nothing had changed).
    bool presentedLastFrame() const { return presentedLastFrame_; }
    // Tests and benchmarks draw without showing each frame.
    void SetPresents(bool value) { presents_ = value; }

private:
    void HandleWindowEvent(const SDL_Event& event, Runtime& runtime);
    void SetPaused(bool paused, Runtime& runtime);
    void RunPauseHooks(bool paused);

    SdlLibraries libraries_;
    SdlContentFiles contentFiles_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::vector<std::function<void(bool)>> pauseHooks_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool presents_ = true;
    bool presentedLastFrame_ = false;
    bool windowDamaged_ = true;
    std::optional<uint64_t> shownSignature_;
};

}  // namespace engine
