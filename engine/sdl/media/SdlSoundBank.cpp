/*
 * Loads clip files through SDL_mixer and keeps the resulting chunks in a map for reuse. ChunkOf
 * first gets the file's chunk at its own pitch from Original and, for another pitch, resamples
 * that one. Both kinds enter the map through Keep, which adds to the byte count that Trim lowers
 * again. Use stamps a chunk with a rising counter whenever it is handed out, and Trim picks its
 * victims by that stamp.
 */
#include "engine/sdl/media/SdlSoundBank.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

SdlSoundBank::~SdlSoundBank() { Clear(); }

void SdlSoundBank::Clear() {
    for (auto& [key, sound] : sounds_) Mix_FreeChunk(sound.chunk);
    sounds_.clear();
    bytes_ = 0;
}

// Frees one chunk per pass, the one with the lowest stamp outside the playing set. When the chunks
// left are in use, it returns with the bank still over budget.
void SdlSoundBank::Trim(const std::set<Mix_Chunk*>& playing) {
    while (bytes_ > budgetBytes_) {
        auto oldest = sounds_.end();
        for (auto it = sounds_.begin(); it != sounds_.end(); ++it)
            if (!playing.contains(it->second.chunk) &&
                (oldest == sounds_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == sounds_.end()) return;
        // The size is read from the chunk, so it has to be subtracted before the chunk is freed.
        bytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        sounds_.erase(oldest);
    }
}

Mix_Chunk* SdlSoundBank::Use(Sound& sound) {
    sound.lastUse = ++uses_;
    return sound.chunk;
}

// Both callers look the key up first, so no stored chunk is overwritten here. Moving the Sound
// keeps its vector's buffer in place, so a resampled chunk still points at valid samples.
Mix_Chunk* SdlSoundBank::Keep(std::pair<std::string, int> key, Sound sound) {
    bytes_ += sound.chunk->alen;
    return Use(sounds_.insert_or_assign(std::move(key), std::move(sound)).first->second);
}

Mix_Chunk* SdlSoundBank::Original(const AudioClip& clip) {
    // 1000 thousandths is pitch 1, the file as loaded.
    auto key = std::make_pair(clip.path(), 1000);
    if (auto it = sounds_.find(key); it != sounds_.end()) return Use(it->second);
    if (unreadable_.contains(clip.path())) return nullptr;
    Sound sound;
    sound.chunk = Mix_LoadWAV(clip.path().c_str());
    if (!sound.chunk) {
        unreadable_.insert(clip.path());
        Log::Warning("sound \"" + clip.name() + "\" plays silent: cannot read " + clip.path() + " (" + Mix_GetError() +
                     ")");
        return nullptr;
    }
    return Keep(std::move(key), std::move(sound));
}

Mix_Chunk* SdlSoundBank::ChunkOf(const AudioClip& clip, float pitch) {
    // The negated test also turns away a NaN pitch.
    if (clip.path().empty() || !(pitch > 0)) return nullptr;
    Mix_Chunk* original = Original(clip);
    // Rounding lets nearly equal pitches share a chunk: 1.2504 and 1.2496 both become 1250, and
    // 1.0004 becomes 1000, the original.
    const int milli = static_cast<int>(std::lround(pitch * 1000));
    if (!original || milli == 1000) return original;
    auto key = std::make_pair(clip.path(), milli);
    if (auto it = sounds_.find(key); it != sounds_.end()) return Use(it->second);
    const size_t frames = original->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
    Sound sound;
    sound.samples =
        Resample(reinterpret_cast<const int16_t*>(original->abuf), frames, channels_, static_cast<float>(milli) / 1000);
    // A very short sound can resample to nothing; one silent frame keeps the chunk from being
    // empty.
    if (sound.samples.empty()) sound.samples.assign(static_cast<size_t>(channels_), 0);
    // SDL_mixer does not copy these samples, so the vector has to live as long as the chunk.
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
    if (!sound.chunk) {
        Log::Warning("sound \"" + clip.name() + "\" plays at its own pitch: " + Mix_GetError());
        return original;
    }
    return Keep(std::move(key), std::move(sound));
}

std::vector<int16_t> SdlSoundBank::Resample(const int16_t* samples, size_t frames, int channels, float pitch) {
    // The length shrinks as the pitch rises: 1000 frames become 500 at pitch 2 and 2000 at pitch
    // 0.5.
    const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch));
    const auto stride = static_cast<size_t>(channels);
    std::vector<int16_t> out(outFrames * stride);
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between the two source frames around the new frame's position.
        const double at = static_cast<double>(i) * pitch;
        const auto before = static_cast<size_t>(at);
        // The last source frame has no successor and is blended with itself, which avoids reading
        // past the end.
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
