/*
 * Plays the page sound on each call, provided Required returns an audio player.
 */
#include "media/BookFlipAudio.h"

#include "engine/core/GameObject.h"
#include "media/PlaySingleAudio.h"

void BookFlipAudio::PlayAudio() {
    if (PlaySingleAudio* audio = PlaySingleAudio::Required("BookFlipAudio on " + gameObject().name()))
        audio->IsPlaySingleAudio(kSound, 1);
}
