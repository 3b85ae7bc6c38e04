/*
 * Passes playback calls on to the audio source of the same object. Each goes through Source(), so
 * even a first Pause or Stop can add the component.
 */
#include "media/MyAudioSource.h"

#include "engine/core/GameObject.h"

engine::AudioSource& MyAudioSource::Source() {
    if (!source_) source_ = &gameObject().GetOrAddComponent<engine::AudioSource>();
    return *source_;
}

void MyAudioSource::Play() {
    if (!Source().isPlaying()) Source().Play();
}

void MyAudioSource::Pause() { Source().Pause(); }

void MyAudioSource::Stop() {
    if (Source().isPlaying()) Source().Stop();
}

void MyAudioSource::Resume() {
    Source().Stop();
    Source().Play();
}

void MyAudioSource::Destroy() { engine::GameObject::Destroy(&gameObject()); }
