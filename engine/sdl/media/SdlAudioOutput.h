#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/sdl/media/SdlSoundBank.h"

struct Mix_Chunk;

namespace engine {

class Runtime;
class SdlAudioStream;

// Makes the sound of the runtime's audio sources with SDL_mixer. Each playing (or paused) source
// of an active object gets a mixer channel of its own (more channels are allocated as needed) that
// plays its clip's chunk from the start when the source starts, loops when the source loops,
// pauses and resumes with it and halts when it stops, ends, is disabled or destroyed. The channel's
// volume is the source's effective volume (the group's decibels as a gain); a gain above 1 (up to
// +20 dB, x10) exceeds SDL_mixer's full volume, so the channel stays at full volume and an effect
// multiplies its samples by the gain, clipping at the 16-bit limits. The pitch a source has when it
// starts picks a resampled chunk (see SdlSoundBank); changes of pitch or loop while it plays apply
// at its next start, and a source's SetTime does not move its sound. Sources are 2D: the spatial
// blend is ignored. A source whose clip has no readable file keeps no channel and is silent, while
// its clock runs as ever.
//
// SdlMedia makes one per runtime. A device that does not open is a warning: the output is then
// closed and silent.
class SdlAudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool isOpen() const { return open_; }
    // The mixer's format: samples per second and channels, 16-bit samples.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Once per frame: follows every source's state.
    void Sync(const Runtime& runtime);
    // Holds every sound (the program lost focus) or lets them go on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The mixer channel of `source`, -1 when it has none.
    int ChannelOf(const AudioSource& source) const;
    // The gain the effect of `channel` applies above full volume (1 when none).
    float ExtraGainOf(int channel) const;
    // A channel for sound pushed while the game runs; null when the output is closed.
    std::unique_ptr<SdlAudioStream> OpenStream();

    // Multiplies 16-bit samples by `gain` (above 1), clipping at the limits: the effect of a channel
    // whose gain exceeds full volume.
    static void Amplify(std::span<int16_t> samples, float gain);

private:
    friend class SdlAudioStream;

    struct Voice {
        Ref<AudioSource> source;
        Ref<AudioClip> clip;
        uint64_t playCount = 0;
        uint64_t seen = 0;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        bool paused = false;
    };

    Mix_Chunk* silence() const { return silence_; }
    void AddStream(SdlAudioStream& stream) { streams_.push_back(&stream); }
    void RemoveStream(SdlAudioStream& stream);

    int ReserveChannel();
    void ReleaseChannel(int channel);
    void Start(Voice& voice, const AudioSource& source);
    void Follow(Voice& voice, const AudioSource& source);
    void Silence(Voice& voice);
    static void ApplyGain(int channel, void* stream, int length, void* gain);

    bool open_ = false;
    bool paused_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    uint64_t syncs_ = 0;
    std::unique_ptr<SdlSoundBank> bank_;
    std::vector<int16_t> silentSamples_;
    Mix_Chunk* silence_ = nullptr;
    std::map<ObjectId, Voice> voices_;
    std::vector<int> freeChannels_;
    // One gain per allocated channel, read by the mixer thread; a deque keeps them in place as it grows.
    std::deque<std::atomic<float>> gains_;
    std::vector<SdlAudioStream*> streams_;
};

}  // namespace engine
