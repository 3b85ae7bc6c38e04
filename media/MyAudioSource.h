#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A thin wrapper around its object's audio source (added when the object has none), for chapter
// music: Play does not restart a sound that plays, Resume does (stop, then play from the start).
class MyAudioSource : public engine::Component {
public:
    // Stored only: nothing reads them.
    float MaxVolume = 1;
    float MinVolume = 0;

    // The source of its own object, fetched or added on first use and kept.
    engine::AudioSource& Source();
    bool Loop() { return Source().loop(); }
    void SetLoop(bool value) { Source().SetLoop(value); }

    void Play();
    void Pause();
    void Stop();
    void Resume();
    // Destroys the wrapper's whole object.
    void Destroy();

private:
    engine::Ref<engine::AudioSource> source_;
};
