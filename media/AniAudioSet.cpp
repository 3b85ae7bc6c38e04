/*
 * Finds the audio source beside the component on Awake and gives it a looping clip whenever
 * SetAudio is called; without a source, both only log an error.
 */
#include "media/AniAudioSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AniAudioSet::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!audioSource) engine::Log::Error("AniAudioSet on " + gameObject().name() + " has no audio source beside it");
}

void AniAudioSet::SetAudio(engine::AudioClip* audioClip) {
    AudioClip = audioClip;
    if (!audioSource) {
        engine::Log::Error("AniAudioSet on " + gameObject().name() + ": no audio source to take the clip");
        return;
    }
    audioSource->SetClip(audioClip);
    audioSource->SetLoop(true);
}
