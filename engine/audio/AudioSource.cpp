#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.get() != clip) Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) {
        Log::Error("an audio source's volume cannot be NaN");
        return;
    }
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPriority(int value) { priority_ = std::clamp(value, 0, 256); }

void AudioSource::SetSpatialBlend(float value) { spatialBlend_ = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source on \"" + gameObject().name() + "\"");
        return;
    }
    position_ = 0;
    paused_ = false;
    playing_ = clip_ != nullptr;
    if (playing_) ++playCount_;
    startFrame_ = Time::frameCount();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::SetTime(float seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

float AudioSource::effectiveVolume() const {
    if (mute_) return 0;
    const AudioMixerGroup* group = output_.get();
    return volume_ * (group ? group->linearGain() : 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::Update() {
    if (!isPlaying()) return;
    AudioClip* clip = clip_.get();
    if (!clip) {
        Stop();
        return;
    }
    // The frame a clip starts in does not count: its time runs from that frame's game time.
    if (Time::frameCount() == startFrame_) return;
    position_ += static_cast<double>(Time::deltaTime()) * pitch_;
    const double length = clip->length();
    // A small tolerance: a clip of 1 s played over ten 0.1 s frames ends on the tenth.
    if (position_ + 1e-6 < length) return;
    if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
    } else {
        // Ended by itself: the position stays at the end (Stop rewinds).
        playing_ = false;
        paused_ = false;
        position_ = length;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
