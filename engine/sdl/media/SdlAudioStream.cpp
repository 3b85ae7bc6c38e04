/*
 * Hands sound from the code that pushes it to the mixer through a queue. Push appends samples, and
 * Feed, running as the channel's effect, takes them out as the mixer asks for a buffer; the mutex
 * guards the queue on both sides. The pause combines the stream's flag with the output's, so
 * ApplyPause has to run again when either changes.
 */
#include "engine/sdl/media/SdlAudioStream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/media/SdlAudioOutput.h"

namespace engine {

SdlAudioStream::SdlAudioStream(SdlAudioOutput& output, int channel) : output_(output), channel_(channel) {
    // A count of -1 loops the silent chunk without end, which keeps the effect being called. The
    // effect is registered after playback starts because SDL_mixer drops a channel's effects when
    // its sound ends or is replaced.
    Mix_PlayChannel(channel_, output_.silence(), -1);
    Mix_RegisterEffect(channel_, Feed, nullptr, this);
    output_.AddStream(*this);
    ApplyPause();
}

SdlAudioStream::~SdlAudioStream() {
    // Halting waits for the mixer and removes the effect, so Feed never runs after this.
    Mix_HaltChannel(channel_);
    output_.RemoveStream(*this);
}

void SdlAudioStream::Push(std::span<const int16_t> samples) {
    // Two seconds counted in samples: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    const auto limit = static_cast<size_t>(output_.frequency() * output_.channels() * 2);
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.end(), samples.begin(), samples.end());
    if (queue_.size() > limit)
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queue_.size() - limit));
}

void SdlAudioStream::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

double SdlAudioStream::queuedSeconds() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(queue_.size()) / (output_.frequency() * output_.channels());
}

void SdlAudioStream::SetVolume(float volume) {
    Mix_Volume(channel_, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioStream::SetPaused(bool paused) {
    paused_ = paused;
    ApplyPause();
}

void SdlAudioStream::ApplyPause() {
    if (paused_ || output_.paused())
        Mix_Pause(channel_);
    else
        Mix_Resume(channel_);
}

void SdlAudioStream::Feed(int, void* stream, int length, void* self) {
    auto& me = *static_cast<SdlAudioStream*>(self);
    auto* out = static_cast<int16_t*>(stream);
    // The length is in bytes, so 4096 bytes hold 2048 samples.
    const auto count = static_cast<size_t>(length) / sizeof(int16_t);
    std::lock_guard lock(me.mutex_);
    const size_t available = std::min(count, me.queue_.size());
    std::copy_n(me.queue_.begin(), available, out);
    me.queue_.erase(me.queue_.begin(), me.queue_.begin() + static_cast<std::ptrdiff_t>(available));
    std::fill(out + available, out + count, int16_t{0});
}

}  // namespace engine
