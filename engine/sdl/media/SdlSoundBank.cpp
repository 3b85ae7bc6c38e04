#include "engine/sdl/media/SdlSoundBank.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

SdlSoundBank::~SdlSoundBank() { Clear(); }

void SdlSoundBank::Clear() {
    for (auto& [key, sound] : sounds_)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    sounds_.clear();
}

Mix_Chunk* SdlSoundBank::Original(const AudioClip& clip) {
    const auto key = std::make_pair(clip.path(), 1000);
    if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.chunk;
    if (unreadable_.contains(clip.path())) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) {
        unreadable_.insert(clip.path());
        Log::Warning("sound \"" + clip.name() + "\" plays silent: cannot read " + clip.path() + " (" + Mix_GetError() +
                     ")");
        return nullptr;
    }
    sounds_[key].chunk = chunk;
    return chunk;
}

Mix_Chunk* SdlSoundBank::ChunkOf(const AudioClip& clip, float pitch) {
    if (clip.path().empty() || !(pitch > 0)) return nullptr;
    Mix_Chunk* original = Original(clip);
    const int milli = static_cast<int>(std::lround(pitch * 1000));
    if (!original || milli == 1000) return original;
    const auto key = std::make_pair(clip.path(), milli);
    if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.chunk;
    const size_t frames = original->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
    Sound sound;
    sound.samples =
        Resample(reinterpret_cast<const int16_t*>(original->abuf), frames, channels_, static_cast<float>(milli) / 1000);
    if (sound.samples.empty()) sound.samples.assign(static_cast<size_t>(channels_), 0);
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
    if (!sound.chunk) {
        Log::Warning("sound \"" + clip.name() + "\" plays at its own pitch: " + Mix_GetError());
        return original;
    }
    return sounds_.emplace(key, std::move(sound)).first->second.chunk;
}

std::vector<int16_t> SdlSoundBank::Resample(const int16_t* samples, size_t frames, int channels, float pitch) {
    const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch));
    const auto stride = static_cast<size_t>(channels);
    std::vector<int16_t> out(outFrames * stride);
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between the two source frames around the new frame's position.
        const double at = static_cast<double>(i) * pitch;
        const auto before = static_cast<size_t>(at);
        const size_t after = before + 1 < frames ? before + 1 : before;
        const double weight = at - static_cast<double>(before);
        for (size_t c = 0; c < stride; ++c) {
            const double value = samples[before * stride + c] * (1 - weight) + samples[after * stride + c] * weight;
            out[i * stride + c] = static_cast<int16_t>(std::lround(value));
        }
    }
    return out;
}

}  // namespace engine
