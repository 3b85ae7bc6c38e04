/*
 * Plays the game's audio sources on SDL_mixer channels and lends channels to video sound streams.
 * Sync matches the voices to the sources that play or are paused: it starts new plays, updates
 * running ones and silences voices whose source was not seen. Channels come from a shared free
 * list, and each has a gain in gains_ that the mixer's audio thread reads while the game thread
 * writes it. When the device does not open, open_ stays false, and Sync and OpenStream do nothing.
 */
#include "engine/sdl/media/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdl/media/SdlAudioStream.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Sample frames mixed at a time: at 44100 Hz one chunk lasts about 23 ms.
constexpr int kChunkSize = 1024;
constexpr int kChannelsPerAllocation = 8;

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: the audio system does not start (") + SDL_GetError() + ")");
        return;
    }
    // No format changes allowed: SDL converts, so every chunk and stream is 16-bit at a known layout.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize, nullptr, 0) != 0) {
        Log::Warning(std::string("no sound: the audio device does not open (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // SDL_mixer marks a paused channel with SDL's tick count at the pause, and a count of 0 reads as
    // "not paused": a pause in the first millisecond after SDL's timer started would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    // Reads back what the device really runs at; the sound bank and the video resampler work from
    // these values.
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    open_ = true;
    bank_ = std::make_unique<SdlSoundBank>(channels_);
    // 1024 frames of 2 channels make 2048 zero samples. The chunk made below only points at them,
    // so they must outlive it.
    silentSamples_.assign(static_cast<size_t>(kChunkSize * channels_), 0);
    silence_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silentSamples_.data()),
                                 static_cast<Uint32>(silentSamples_.size() * sizeof(int16_t)));
    // Drops the channels SDL_mixer opens with, so that each one in use comes from ReserveChannel
    // and has a gain.
    Mix_AllocateChannels(0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!open_) return;
    // Playback stops before the bank and the silent chunk go, as a playing channel still reads its
    // chunk.
    Mix_HaltChannel(-1);
    bank_.reset();
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes a channel from the free list, adding eight when it is empty. They are pushed from the
// highest down, so the first call gives channel 0. The mixer holds pointers to gains in use, so
// growing gains_ must not move its elements.
int SdlAudioOutput::ReserveChannel() {
    if (freeChannels_.empty()) {
        const int allocated = static_cast<int>(gains_.size());
        Mix_AllocateChannels(allocated + kChannelsPerAllocation);
        for (int channel = allocated + kChannelsPerAllocation - 1; channel >= allocated; --channel)
            freeChannels_.push_back(channel);
        for (int i = 0; i < kChannelsPerAllocation; ++i) gains_.emplace_back(1.0f);
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    // The previous user may have left the channel quieter.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return channel;
}

void SdlAudioOutput::ReleaseChannel(int channel) {
    // Halting comes first, because it also drops the effect that reads this channel's gain.
    Mix_HaltChannel(channel);
    Mix_Resume(channel);
    gains_[static_cast<size_t>(channel)] = 1.0f;
    freeChannels_.push_back(channel);
}

std::unique_ptr<SdlAudioStream> SdlAudioOutput::OpenStream() {
    if (!open_) return nullptr;
    return std::make_unique<SdlAudioStream>(*this, ReserveChannel());
}

void SdlAudioOutput::RemoveStream(SdlAudioStream& stream) {
    std::erase(streams_, &stream);
    ReleaseChannel(stream.channel());
}

// Each call has its own number, and a voice not stamped with it in the first loop is removed in
// the second.
void SdlAudioOutput::Sync(const Runtime& runtime) {
    if (!open_) return;
    const uint64_t sync = ++syncs_;
    for (AudioSource* source : runtime.FindObjectsOfType<AudioSource>()) {
        // A source marked with Destroy is freed at the end of this frame: it falls silent now.
        if (source->isDestroying() || (!source->isPlaying() && !source->isPaused())) continue;
        Voice& voice = voices_[source->id()];
        voice.seen = sync;
        if (!voice.source) voice.source = source;
        // The play count catches a source started again with the same clip; the clip test catches
        // one whose clip was replaced.
        if (voice.playCount != source->playCount() || voice.clip.get() != source->clip()) Start(voice, *source);
        if (voice.channel >= 0) Follow(voice, *source);
    }
    // Sources that stopped, ended, went inactive or were destroyed.
    std::set<Mix_Chunk*> playing;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen == sync) {
            // Chunks still in use are gathered for Trim, after the leftover voices have let go of
            // theirs.
            if (it->second.channel >= 0) playing.insert(it->second.chunk);
            ++it;
            continue;
        }
        Silence(it->second);
        it = voices_.erase(it);
    }
    bank_->Trim(playing);
}

void SdlAudioOutput::Start(Voice& voice, const AudioSource& source) {
    // Noted before the chunk is looked up, so a clip without one is not tried again on each Sync.
    voice.playCount = source.playCount();
    voice.clip = source.clip();
    Mix_Chunk* chunk = source.clip() ? bank_->ChunkOf(*source.clip(), source.pitch()) : nullptr;
    if (!chunk) {
        Silence(voice);
        return;
    }
    voice.chunk = chunk;
    // A restart keeps its channel, and the new chunk replaces the old one there.
    if (voice.channel < 0) voice.channel = ReserveChannel();
    // Set the volume first, so the first samples already have it.
    Follow(voice, source);
    Mix_PlayChannel(voice.channel, chunk, source.loop() ? -1 : 0);
    // A channel loses its effects whenever it stops, so each start registers the gain again.
    Mix_RegisterEffect(voice.channel, ApplyGain, nullptr, &gains_[static_cast<size_t>(voice.channel)]);
    voice.paused = false;
    // Playing a channel clears its pause, so a pause has to be applied after the start.
    if (source.isPaused() || paused_) {
        Mix_Pause(voice.channel);
        voice.paused = true;
    }
}

// Splits the volume in two, as the mixer cannot go above full: 0.5 gives a mixer volume of 64 and
// a gain of 1, while 1.5 gives 128 and a gain of 1.5. Needs a voice that has a channel.
void SdlAudioOutput::Follow(Voice& voice, const AudioSource& source) {
    const float gain = source.effectiveVolume();
    Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    gains_[static_cast<size_t>(voice.channel)] = std::max(gain, 1.0f);
    const bool paused = source.isPaused() || paused_;
    if (paused == voice.paused) return;
    if (paused)
        Mix_Pause(voice.channel);
    else
        Mix_Resume(voice.channel);
    voice.paused = paused;
}

// Also fits a voice without a channel. The play count and clip stay, so Sync does not start the
// same play again.
void SdlAudioOutput::Silence(Voice& voice) {
    if (voice.channel >= 0) ReleaseChannel(voice.channel);
    voice.chunk = nullptr;
    voice.channel = -1;
    voice.paused = false;
}

// Acts at once instead of waiting for the next Sync. Voices whose source is gone are passed over
// here and removed by that Sync.
void SdlAudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto& [id, voice] : voices_) {
        const AudioSource* source = voice.source.get();
        if (voice.channel < 0 || !source) continue;
        Follow(voice, *source);
    }
    for (SdlAudioStream* stream : streams_) stream->ApplyPause();
}

int SdlAudioOutput::ChannelOf(const AudioSource& source) const {
    auto it = voices_.find(source.id());
    // A voice whose clip gave no chunk also has -1.
    return it == voices_.end() ? -1 : it->second.channel;
}

float SdlAudioOutput::ExtraGainOf(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(gains_.size())) return 1;
    return gains_[static_cast<size_t>(channel)];
}

// Called by the mixer on its audio thread, hence the atomic; relaxed order is enough because no
// other data depends on the value. The length is in bytes, so 4096 means 2048 samples.
void SdlAudioOutput::ApplyGain(int, void* stream, int length, void* gain) {
    const float factor = static_cast<std::atomic<float>*>(gain)->load(std::memory_order_relaxed);
    if (factor <= 1.0f) return;
    Amplify(std::span<int16_t>(static_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t)), factor);
}

void SdlAudioOutput::Amplify(std::span<int16_t> samples, float gain) {
    for (int16_t& sample : samples) {
        const float value = std::round(static_cast<float>(sample) * gain);
        // Clamped before the cast, as a float outside the range of int16_t has no defined result:
        // 30000 at a gain of 1.5 is 45000 and becomes 32767.
        sample = static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
    }
}

}  // namespace engine
