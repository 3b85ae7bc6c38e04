#include "media/EnablePlaySingleAudio.h"

#include "engine/core/GameObject.h"
#include "media/PlaySingleAudio.h"

void EnablePlaySingleAudio::OnEnable() {
    PlaySingleAudio* audio = PlaySingleAudio::Required("EnablePlaySingleAudio on " + gameObject().name());
    if (!audio) return;
    if (isloop)
        audio->IsLoopAudio(AudioName);
    else
        audio->IsPlaySingleAudio(AudioName, 1);
}

void EnablePlaySingleAudio::OnDisable() {
    // The sound player may have gone first when the game ends: nothing is left to stop then.
    if (PlaySingleAudio* audio = PlaySingleAudio::instance.get()) audio->StopAudio();
}
