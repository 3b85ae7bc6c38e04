/*
 * Declares the single owner of the game's audio sources, split into fixed channels, a pool and a
 * map of world sources. Scene defaults are copied into the private fields in Awake, and from then
 * on the getters and setters work on those fields. Awake has to run before any background or
 * single sound is played, paused or resumed, because those calls use the channel references
 * directly. Sources in the pool and the map are reused until one of the ClearIdle methods removes
 * them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

// The game's audio object: the background, effects and voice channels routed to the mixer groups
// "Bgm", "Effect" and "Dialog", a pool of extra effect sources and positional sources on scene
// objects. The object outlives scene loads so that music plays on from one scene to the next.
class GameAudioManager : public engine::Singleton<GameAudioManager> {
public:
    // ---- set in the scene ----
    bool MuteDefault = false;
    // The defaults are read in Awake only; later changes go through the setters.
    int32_t BackgroundPriorityDefault = 0;
    int32_t SinglePriorityDefault = 10;
    int32_t MultiplePriorityDefault = 20;
    int32_t WorldPriorityDefault = 30;
    float BackgroundVolumeDefault = 0.6f;
    float SingleVolumeDefault = 1;
    float MultipleVolumeDefault = 1;
    float WorldVolumeDefault = 1;
    // Looked up only while Awake routes the channels, so it must be set before then. Without it
    // each channel logs an error and keeps its output unrouted.
    engine::Ref<engine::AudioMixer> audioMixer;

    // Raised once when a sound started with PlaySingleSound stops playing.
    engine::Event<> SingleSoundEndOfPlayEvent;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool Mute() const { return _isMute; }
    // Also decides the mute state of sources created later.
    void SetMute(bool value);
    int32_t BackgroundPriority() const { return _backgroundPriority; }
    void SetBackgroundPriority(int32_t value);
    int32_t SinglePriority() const { return _singlePriority; }
    void SetSinglePriority(int32_t value);
    int32_t MultiplePriority() const { return _multiplePriority; }
    void SetMultiplePriority(int32_t value);
    int32_t WorldPriority() const { return _worldPriority; }
    void SetWorldPriority(int32_t value);
    float BackgroundVolume() const { return _backgroundVolume; }
    void SetBackgroundVolume(float value);
    float SingleVolume() const { return _singleVolume; }
    void SetSingleVolume(float value);
    float MultipleVolume() const { return _multipleVolume; }
    void SetMultipleVolume(float value);
    float WorldVolume() const { return _worldVolume; }
    void SetWorldVolume(float value);

    // Starting a clip replaces whatever the channel was playing. Speed is a pitch factor, with 1
    // as the normal rate.
    void PlayBackgroundMusic(engine::AudioClip* clip, bool isLoop, float speed);
    // With isGradual the sound fades out before the pause takes effect, and UnPause fades it back
    // in to the channel's volume.
    void PauseBackgroundMusic(bool isGradual);
    void UnPauseBackgroundMusic(bool isGradual);
    void StopBackgroundMusic();
    void PlaySingleSound(engine::AudioClip* clip, bool isLoop, float speed);
    void PauseSingleSound(bool isGradual);
    void UnPauseSingleSound(bool isGradual);
    void StopSingleSound();

    // Sounds played here overlap instead of cutting each other off, as each takes an idle source
    // or a new one.
    void PlayMultipleSound(engine::AudioClip* clip, bool isLoop, float speed);
    void StopMultipleSound(engine::AudioClip* clip);
    void StopAllMultipleSound();
    void ClearIdleMultipleAudioSource();

    // One source per target: a second sound on the same object replaces the first, while different
    // objects play side by side.
    void PlayWorldSound(engine::GameObject& attachTarget, engine::AudioClip* clip, bool isLoop, float speed);
    // Does nothing for a target that has no world source.
    void PauseWorldSound(engine::GameObject& attachTarget, bool isGradual);
    void UnPauseWorldSound(engine::GameObject& attachTarget, bool isGradual);
    void StopAllWorldSound();
    void ClearIdleWorldAudioSource();

    // Null until Awake has created the channel.
    engine::AudioSource* backgroundAudio() const { return _backgroundAudio.get(); }
    engine::AudioSource* singleAudio() const { return _singleAudio.get(); }
    engine::AudioSource* diaAudio() const { return _diaAudio.get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& multipleAudios() const { return _multipleAudios; }
    // The target's world source, or null when it has none.
    engine::AudioSource* WorldSourceOf(const engine::GameObject& target) const;

private:
    engine::AudioSource& CreateAudioSource(const char* name, int32_t priority, float volume, float speed,
                                           float spatialBlend);
    engine::AudioSource& AttachAudioSource(engine::GameObject& target, int32_t priority, float volume, float speed,
                                           float spatialBlend);
    // The returned source is idle but may still carry the clip, loop and pitch of its last use;
    // Play overwrites all three.
    engine::AudioSource& ExtractIdleMultipleAudioSource();
    void Route(engine::AudioSource& source, const char* group) const;
    static void Play(engine::AudioSource& source, engine::AudioClip* clip, bool isLoop, float speed);
    static void Pause(engine::AudioSource& source, bool isGradual, float channelVolume);
    static void UnPause(engine::AudioSource& source, bool isGradual, float channelVolume);
    // Defined in the .cpp, which works because these templates are private and used only there.
    template <class F>
    void ForEachPooled(F&& f) const;
    template <class F>
    void ForEachWorld(F&& f) const;

    engine::Ref<engine::AudioSource> _backgroundAudio;
    engine::Ref<engine::AudioSource> _singleAudio;
    engine::Ref<engine::AudioSource> _diaAudio;
    // Entries can hold an empty reference, so test each one before use.
    std::vector<engine::Ref<engine::AudioSource>> _multipleAudios;
    // Keyed by the target's registry id: a new object never meets a destroyed one's entry.
    std::map<engine::ObjectId, engine::Ref<engine::AudioSource>> _worldAudios;
    // True from PlaySingleSound until Update sees the channel silent; it is what limits the end
    // event to one per sound.
    bool _singleSoundPlayDetector = false;
    bool _isMute = false;
    // These start out equal to the scene defaults declared above. A setter ignores a value equal
    // to its field, so a source must be created with the value the field holds.
    int32_t _backgroundPriority = 0;
    int32_t _singlePriority = 10;
    int32_t _multiplePriority = 20;
    int32_t _worldPriority = 30;
    float _backgroundVolume = 0.6f;
    float _singleVolume = 1;
    float _multipleVolume = 1;
    float _worldVolume = 1;
};
