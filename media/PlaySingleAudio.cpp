/*
 * Plays music, effects and dialogue voice on three separate audio sources, so a new sound replaces
 * only what its own channel was playing. Init has to bind the channels first; until then, or when
 * a channel is absent, the play and stop calls return without effect. The play methods load a
 * clip, keep it in a Ref member and set up the source before starting it. Update watches the
 * effects channel alone and resets it once its clip has run out.
 */
#include "media/PlaySingleAudio.h"

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "media/AssetsManager.h"

using engine::AudioSource;

namespace {

// Ducking and its restore take half a second.
constexpr float kDuckSeconds = 0.5f;

}  // namespace

// The first facade stays the one: the title scene brings another each time it is shown, and the
// game's sounds must not follow that one (and fall silent when it goes).
PlaySingleAudio::PlaySingleAudio() {
    if (!instance) instance = engine::Ref(this);
}

AudioSource* PlaySingleAudio::Channel(int child) const {
    // With two children, index 2 fails here: the error is logged and the voice channel stays null,
    // while the other two still work.
    if (transform().childCount() <= child) {
        engine::Log::Error("the sound player has no channel object " + std::to_string(child));
        return nullptr;
    }
    return transform().GetChild(child)->gameObject().GetComponent<AudioSource>();
}

void PlaySingleAudio::Init() {
    BackgroundaudioSource = Channel(0);
    audioSource = Channel(1);
    DiaaudioSource = Channel(2);
}

void PlaySingleAudio::IsPlaySingleAudio(std::string_view Audioname, float pitch) {
    if (Audioname.empty() || !audioSource) return;
    audio = AssetsManager::AbLoadEffectAudioClip(Audioname);
    audioSource->SetClip(audio.get());
    audioSource->SetLoop(false);
    audioSource->SetPitch(pitch);
    audioSource->Play();
}

void PlaySingleAudio::IsLoopAudio(std::string_view Audioname) {
    if (Audioname.empty() || !audioSource) return;
    audio = AssetsManager::AbLoadEffectAudioClip(Audioname);
    audioSource->SetClip(audio.get());
    audioSource->SetLoop(true);
    // The pitch is left alone, so a loop that cuts off an effect played at 1.5 also runs at 1.5.
    audioSource->Play();
}

void PlaySingleAudio::StopAudio() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

void PlaySingleAudio::isPause(bool ispause) {
    if (!audioSource) return;
    if (ispause) {
        audioSource->Pause();
    } else {
        audioSource->UnPause();
    }
}

void PlaySingleAudio::IsPlayDiaAudio(int id, float pitch) {
    if (id == 0 || !DiaaudioSource) return;
    engine::AudioClip* clip = AssetsManager::AbLoadDiaAudioClip(std::to_string(id));
    // A line without a recording silences the channel, so the previous line's voice does not run
    // on under the new text.
    if (!clip) {
        DiaaudioSource->Stop();
        return;
    }
    Diaaudio = clip;
    DiaaudioSource->SetClip(clip);
    DiaaudioSource->SetLoop(false);
    DiaaudioSource->SetPitch(pitch);
    DiaaudioSource->Play();
}

void PlaySingleAudio::StopDiaAudio() {
    if (DiaaudioSource && DiaaudioSource->isPlaying()) DiaaudioSource->Stop();
}

bool PlaySingleAudio::IsPlayingDialog() const { return DiaaudioSource && DiaaudioSource->isPlaying(); }

void PlaySingleAudio::IsPlayBackgroundAudio(std::string_view Audioname, float pitch) {
    if (Audioname.empty() || !BackgroundaudioSource) return;
    Backgroundaudio = engine::Resources::Load<engine::AudioClip>("BGM/" + std::string(Audioname));
    BackgroundaudioSource->SetClip(Backgroundaudio.get());
    BackgroundaudioSource->SetLoop(true);
    BackgroundaudioSource->SetPitch(pitch);
    BackgroundaudioSource->Play();
}

void PlaySingleAudio::StopBackgroudAudio() {
    if (BackgroundaudioSource && BackgroundaudioSource->isPlaying()) BackgroundaudioSource->Stop();
}

void PlaySingleAudio::SubBgmVolume() {
    if (!BackgroundaudioSource) return;
    // Remembered for ResetBgmVolume: from 0.8 the music sinks to 0.1 and later returns to 0.8. A
    // second duck in between would store the lowered volume instead.
    bgmVolume = BackgroundaudioSource->volume();
    engine::Tweens::Volume(*BackgroundaudioSource, bgmVolume < 0.1f ? 0.0f : 0.1f, kDuckSeconds);
}

void PlaySingleAudio::ResetBgmVolume() {
    // Needs an earlier duck: bgmVolume starts at 0, so without one this would fade the music to
    // silence.
    if (BackgroundaudioSource) engine::Tweens::Volume(*BackgroundaudioSource, bgmVolume, kDuckSeconds);
}

void PlaySingleAudio::Update() {
    AudioSource* source = audioSource.get();
    if (!source || !source->clip() || source->isPlaying()) return;
    // Not playing is not enough to count as finished; the position must also have reached the
    // clip's end.
    if (source->time() >= source->clip()->length()) AudioFinished();
}

void PlaySingleAudio::AudioFinished() {
    engine::Log::Info("Audio has finished playing.");
    // IsLoopAudio sets no pitch, so the next loop depends on this reset.
    audioSource->SetPitch(1);
    // With no clip, Update returns early, so the finish is handled once.
    audioSource->SetClip(nullptr);
}

PlaySingleAudio* PlaySingleAudio::Required(std::string_view caller) {
    PlaySingleAudio* facade = instance.get();
    // The error is only logged; callers still have to check for null.
    if (!facade) engine::Log::Error(std::string(caller) + ": the game has no sound player");
    return facade;
}
