#pragma once

#include <cstddef>
#include <cstdint>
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
// Decoded sound is large (a minute of music is about 10 MB), so Trim frees the chunks used longest
// ago, never one that plays, until the bank fits its budget again.
class SdlSoundBank {
public:
    static constexpr size_t kDefaultBudgetBytes = 64u << 20;

    explicit SdlSoundBank(int channels, size_t budgetBytes = kDefaultBudgetBytes)
        : channels_(channels), budgetBytes_(budgetBytes) {}
    ~SdlSoundBank();
    SdlSoundBank(const SdlSoundBank&) = delete;
    SdlSoundBank& operator=(const SdlSoundBank&) = delete;

    // Null when the clip has nothing to play.
    Mix_Chunk* ChunkOf(const AudioClip& clip, float pitch);
    // Frees every chunk; the mixer must not be playing them.
    void Clear();
    // Frees the least recently asked-for chunks outside `playing` while the bank is over budget.
    void Trim(const std::set<Mix_Chunk*>& playing);
    // The bytes of decoded sound the bank holds.
    size_t bytes() const { return bytes_; }

    // `frames` frames of `channels` interleaved samples, resampled to play `pitch` times faster.
    static std::vector<int16_t> Resample(const int16_t* samples, size_t frames, int channels, float pitch);

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples;  // a resampled chunk's memory
        uint64_t lastUse = 0;
    };

    Mix_Chunk* Original(const AudioClip& clip);
    Mix_Chunk* Use(Sound& sound);
    Mix_Chunk* Keep(std::pair<std::string, int> key, Sound sound);

    int channels_;
    size_t budgetBytes_;
    size_t bytes_ = 0;
    uint64_t uses_ = 0;
    // Keyed by file and pitch in thousandths.
    std::map<std::pair<std::string, int>, Sound> sounds_;
    std::set<std::string> unreadable_;
};

}  // namespace engine
