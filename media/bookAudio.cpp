/*
 * Plays one fixed sound at normal pitch, or logs this object's name when no player exists.
 */
#include "media/bookAudio.h"

#include "engine/core/GameObject.h"
#include "media/PlaySingleAudio.h"

void bookAudio::PlayAudio() {
    if (PlaySingleAudio* audio = PlaySingleAudio::Required("bookAudio on " + gameObject().name()))
        audio->IsPlaySingleAudio(kSound, 1);
}
