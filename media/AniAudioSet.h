#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A looping clip holder for an animated object: it puts the clip on its object's audio source,
// looping, and leaves starting it to the source (play on awake) or to the object's animation.
class AniAudioSet : public engine::Component {
public:
    // ---- set in the scene ----
    engine::Ref<engine::AudioClip> AudioClip;

    // ---- state ----
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    // Remembers the clip and sets it on the source, looping, without starting it.
    void SetAudio(engine::AudioClip* audioClip);
    // Kept for the animation events that call it; the source plays by itself.
    void PlayAudio() {}
};
