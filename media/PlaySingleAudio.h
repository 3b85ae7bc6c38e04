#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The sound interface the rest of the game calls: sounds by name on the audio object's three
// channels (its first three children: background, effects, dialogue voice).
class PlaySingleAudio : public engine::Component {
public:
    // The one facade: the first created, until it is destroyed (then null).
    static inline engine::Ref<PlaySingleAudio> instance;

    PlaySingleAudio();

    // The facade, or null after an error line naming `caller` (a component that wanted a sound).
    static PlaySingleAudio* Required(std::string_view caller);

    engine::Ref<engine::AudioClip> audio;
    engine::Ref<engine::AudioClip> Diaaudio;
    engine::Ref<engine::AudioClip> Backgroundaudio;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> DiaaudioSource;
    engine::Ref<engine::AudioSource> BackgroundaudioSource;
    float bgmVolume = 0;

    // Binds the channels: child 0 background, child 1 effects, child 2 dialogue voice.
    void Init();

    // Plays the named effect once on the effects channel, cutting off what plays there.
    void IsPlaySingleAudio(std::string_view Audioname, float pitch = 1);
    // The named effect, looping, at the pitch the channel has.
    void IsLoopAudio(std::string_view Audioname);
    void StopAudio();
    void isPause(bool ispause);
    // The voice line of dialogue `id` on the dialogue channel (0: nothing happens).
    void IsPlayDiaAudio(int id, float pitch = 1);
    void StopDiaAudio();
    bool IsPlayingDialog() const;
    // The named music from the resources ("BGM/" + name), looping, restarted even if the same.
    void IsPlayBackgroundAudio(std::string_view Audioname, float pitch = 1);
    void StopBackgroudAudio();
    // Ducks the music to 0.1 (to 0 when it is quieter than that) over 0.5 s; not nested.
    void SubBgmVolume();
    // Brings the music back to the volume the last duck remembered, over 0.5 s.
    void ResetBgmVolume();

    void Update() override;

private:
    engine::AudioSource* Channel(int child) const;
    void AudioFinished();
};
