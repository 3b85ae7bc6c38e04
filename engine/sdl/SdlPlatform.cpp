/*
 * Connects SDL's event queue and window to the engine's Runtime and decides when a recorded frame
 * has to reach the screen. PollEvents offers each event to the input first and treats the rest as
 * window or application events, which update the pause, quit and damage flags. Render records a
 * frame and compares its signature with the one last shown, so the damage flag set by events is
 * what forces an unchanged picture out again.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SdlPlatform::SdlPlatform(SdlPlatformSettings settings) {
    window_ = std::make_unique<SdlWindow>(settings.window);
    std::string fallback = SdlFontCache::DefaultFontPath(settings.contentRoot);
    std::string font = settings.fontPath.empty() ? fallback : settings.fontPath;
    // The window must exist first, as the renderer draws through the SDL renderer it owns. Members
    // are destroyed in reverse order, so textures and fonts go before the window, and SDL itself
    // goes last.
    renderer_ = std::make_unique<SdlRenderer>(window_->renderer(), std::move(font), std::move(fallback),
                                              std::move(settings.rasterFolder));
    input_ = std::make_unique<SdlInput>();
}

SdlPlatform::~SdlPlatform() = default;

ScreenSize SdlPlatform::screenSize() const {
    return {static_cast<int>(Letterbox::kDesignWidth), static_cast<int>(Letterbox::kDesignHeight)};
}

void SdlPlatform::PollEvents(Runtime& runtime) {
    // Taken once, so all events of one poll are mapped with the same window size.
    const Letterbox fit = window_->inputFit();
    const Vector2 windowSize = window_->windowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (input_->Handle(event, fit, windowSize)) continue;
        HandleWindowEvent(event, runtime);
    }
    input_->SyncTextInput();
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& event, Runtime& runtime) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true, runtime);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, runtime);
            break;
        case SDL_WINDOWEVENT:
            // Events of other SDL windows are ignored.
            if (event.window.windowID != window_->id()) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_->CancelAll();
                    runtime.SendApplicationFocus(false);
                    RunPauseHooks(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime.SendApplicationFocus(true);
                    // If the game is still paused, the hooks wait for SetPaused to release them.
                    if (!paused_) RunPauseHooks(false);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    windowDamaged_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true, runtime);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    windowDamaged_ = true;
                    SetPaused(false, runtime);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlPlatform::SetPaused(bool paused, Runtime& runtime) {
    // Minimising and going to the background may both arrive; the runtime hears only real changes.
    // Hooks also run on focus changes, so they can be told the same state twice in a row.
    if (paused == paused_) return;
    paused_ = paused;
    runtime.SendApplicationPause(paused);
    RunPauseHooks(paused);
}

void SdlPlatform::RunPauseHooks(bool paused) {
    // Each runs from a copy and the list by index: a hook may add hooks, which moves the list (they
    // first hear the next change).
    const size_t count = pauseHooks_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::function<void(bool)> hook = pauseHooks_[i];
        hook(paused);
    }
}

void SdlPlatform::Render(Runtime& runtime) {
    // A field focused by this frame's click gets its keyboard before the next frame's events.
    input_->SyncTextInput();
    const uint64_t signature = renderer_->Record(runtime, window_->outputFit());
    presentedLastFrame_ = false;
    // The shown signature is left alone here, since nothing reaches the window.
    if (!presents_) return renderer_->Submit();
    // The damage flag starts true, so the first frame is always presented.
    if (!windowDamaged_ && shownSignature_ && *shownSignature_ == signature) return;
    renderer_->Submit();
    SDL_RenderPresent(window_->renderer());
    shownSignature_ = signature;
    windowDamaged_ = false;
    presentedLastFrame_ = true;
}

SDL_Surface* SdlPlatform::RenderToSurface(Runtime& runtime) {
    // Pixels are read back without a present in between, because the back buffer's content is not
    // defined after one.
    renderer_->Draw(runtime, window_->outputFit());
    return renderer_->ReadPixels();
}

bool SdlPlatform::SaveSnapshot(Runtime& runtime, const std::string& path) {
    renderer_->Draw(runtime, window_->outputFit());
    return renderer_->SavePng(path);
}

std::string SdlPlatform::DefaultDataPath() {
    char* path = SDL_GetPrefPath("", "escape");
    if (!path) return {};
    // SDL allocated the path, so it is copied and then released with SDL_free.
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Without its closing slashes, so "/data/escape/" becomes "/data/escape"; a lone "/" stays.
    return folder;
}

}  // namespace engine
