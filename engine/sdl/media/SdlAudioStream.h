#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

namespace engine {

class SdlAudioOutput;

// Sound made while the game runs (a video's track) played on a mixer channel of its own. The
// channel loops a silent chunk whose samples an effect replaces with what was pushed, so the
// channel's volume, pause and halt apply as to any other sound; when nothing is queued it plays
// silence. Samples are in the output's format (16-bit, interleaved channels). The queue keeps at
// most two seconds: older samples are dropped when more arrive while the sound is held.
class SdlAudioStream {
public:
    // Made by SdlAudioOutput::OpenStream.
    SdlAudioStream(SdlAudioOutput& output, int channel);
    ~SdlAudioStream();
    SdlAudioStream(const SdlAudioStream&) = delete;
    SdlAudioStream& operator=(const SdlAudioStream&) = delete;

    int channel() const { return channel_; }
    void Push(std::span<const int16_t> samples);
    void Clear();
    double queuedSeconds() const;
    // The source's effective volume (above 1 it is clamped: a video's sound is not boosted).
    void SetVolume(float volume);
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Applies the stream's and the output's pause to the channel.
    void ApplyPause();

private:
    static void Feed(int channel, void* stream, int length, void* self);

    SdlAudioOutput& output_;
    int channel_;
    bool paused_ = false;
    mutable std::mutex mutex_;
    std::deque<int16_t> queue_;
};

}  // namespace engine
