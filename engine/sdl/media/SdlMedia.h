#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

class Runtime;
class SdlAudioOutput;

// The sdl backend's sound and video for one runtime. Made by the platform after the runtime: it
// opens the audio device and SDL_mixer (a device that does not open is a warning, and the game
// runs silent) and installs the ffmpeg video decoder for the runtime's video players, which decode
// in their own Update. Update, once per frame after the game's updates (the platform's Render is
// the place), brings every audio source's mixer channel in line with the source. SetPaused(true)
// (the program lost focus) holds every sound and pauses the playing video players;
// SetPaused(false) resumes what it paused.
class SdlMedia {
public:
    explicit SdlMedia(Runtime& runtime);
    ~SdlMedia();
    SdlMedia(const SdlMedia&) = delete;
    SdlMedia& operator=(const SdlMedia&) = delete;

    void Update();
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    SdlAudioOutput& audio() const { return *audio_; }

private:
    Runtime& runtime_;
    uint64_t runtimeSerial_;
    std::shared_ptr<SdlAudioOutput> audio_;
    std::vector<Ref<VideoPlayer>> pausedPlayers_;
    bool paused_ = false;
};

}  // namespace engine
