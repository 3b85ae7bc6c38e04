/*
 * Answers two animation events on a book object: one plays a sound, the other tells the current
 * chapter that the book has opened.
 */
#include "media/bookcontrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/BookView.h"
#include "flow/IBookChapter.h"
#include "media/PlaySingleAudio.h"

void bookcontrol::PlayAudio() {
    if (PlaySingleAudio* audio = PlaySingleAudio::Required("bookcontrol on " + gameObject().name()))
        audio->IsPlaySingleAudio(kSound, 1);
}

void bookcontrol::openbook() {
    const BookView* book = gameObject().GetComponent<BookView>();
    if (!book) {
        engine::Log::Error("bookcontrol on " + gameObject().name() + " has no book beside it");
        return;
    }
    // On other pages the event does nothing, so the chapter is told only at the story page.
    if (book->currentPage != kStoryPage) return;
    if (IBookChapter* chapter = IBookChapter::Current("bookcontrol")) chapter->OpenBookAfter();
}
