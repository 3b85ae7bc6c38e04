#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;

// The decoded sounds of the clips that played, in the mixer's format (16-bit samples, interleaved
// channels), one chunk per clip file and pitch. A pitch other than 1 is the chunk resampled by that
// factor (pitch 2 is half as long, an octave up), made once and kept. A clip without a file has no
// chunk; a file that SDL_mixer cannot read has none either and is reported once with a warning.
class SdlSoundBank {
public:
    SdlSoundBank(int channels) : channels_(channels) {}
    ~SdlSoundBank();
    SdlSoundBank(const SdlSoundBank&) = delete;
    SdlSoundBank& operator=(const SdlSoundBank&) = delete;

    // Null when the clip has nothing to play.
    Mix_Chunk* ChunkOf(const AudioClip& clip, float pitch);
    // Frees every chunk; the mixer must not be playing them.
    void Clear();

    // `frames` frames of `channels` interleaved samples, resampled to play `pitch` times faster.
    static std::vector<int16_t> Resample(const int16_t* samples, size_t frames, int channels, float pitch);

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples;  // a resampled chunk's memory
    };

    Mix_Chunk* Original(const AudioClip& clip);

    int channels_;
    // Keyed by file and pitch in thousandths.
    std::map<std::pair<std::string, int>, Sound> sounds_;
    std::set<std::string> unreadable_;
};

}  // namespace engine
