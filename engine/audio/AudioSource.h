#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays one clip at a time. The play position moves with game time times the pitch while the
// source plays, from the game time of the frame Play was called in; a clip that is not looping stops
// at its end (isPlaying turns false in the Update phase of the first frame at or past its length,
// and time() then reads the clip's length until it plays again), a looping one wraps. Disabling the source or its
// object stops it; with playOnAwake it starts each time it is enabled. The audio backend reads the state to make sound.
class AudioSource : public Component {
public:
    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float value);
    float pitch() const { return pitch_; }
    void SetPitch(float value) { pitch_ = value; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    // 0 is the most important, 256 the least.
    int priority() const { return priority_; }
    void SetPriority(int value);
    // 0 is flat (2D), 1 fully positional (3D).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

    // Starts the clip from the beginning (from the pause point after Pause: use UnPause for that).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Counts the calls of Play that started the clip: the audio backend restarts its sound when it changes.
    uint64_t playCount() const { return playCount_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);

    // What reaches the speakers: 0 when muted, else volume times the group's gain.
    float effectiveVolume() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> output_;
    double position_ = 0;
    uint64_t playCount_ = 0;
    int startFrame_ = -1;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    int priority_ = 128;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
