/*
 * Splits taps on a statue into two kinds by the object's name: a like, which counts once the right
 * lock is open, and an ordinary tap, which counts towards a limit. The counters are static members
 * of StatueDialogue, so the statues add to the same ones. A like or a tap below the limit passes
 * its count to the chapter before StatueDialogue is called to react.
 */
#include "items/StatuePeople.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/IStatueChapter.h"
#include "flow/SceneManagerBase.h"
#include "puzzles/Chapter1/StatueDialogue/StatueDialogue.h"

void StatuePeople::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Log::Info(voice_.logLetter);
    if (!IStatueChapter::Current("statue tap")) return;
    if (gameObject().name().find("点赞") != std::string::npos)
        LikeTap();
    else
        CountTap(eventData);
}

void StatuePeople::LikeTap() {
    // OnPointerClick has already returned if there is no statue chapter, so the pointer is used
    // without a test.
    IStatueChapter& chapter = *IStatueChapter::Current("statue tap");
    if (!chapter.UnlockRight()) {
        SceneManagerBase::Instance().Conversations(voice_.lockedDialogue, nullptr, nullptr, nullptr);
        return;
    }
    ++StatueDialogue::OKCount;
    chapter.SavesttueDiaogueAfterCount(StatueDialogue::OKCount);
    StatueDialogue::Instance().AfterPeopleOK();
}

void StatuePeople::CountTap(engine::PointerEventData& eventData) {
    ++StatueDialogue::ALLCount;
    // Taps one and two go through; from the third on, the line repeats and the base tap, the save
    // and the dialogue check are left out.
    if (StatueDialogue::ALLCount >= 3) {
        SceneManagerBase::Instance().ConversationsRepeat(voice_.tooManyTapsDialogue, nullptr, nullptr);
        return;
    }
    InteractableItemBase::OnPointerClick(eventData);
    IStatueChapter::Current("statue tap")->SavesttueDiaogueCount(StatueDialogue::ALLCount);
    StatueDialogue::Instance().IsDialogueCount();
}

std::vector<IContentIds::Use> StatuePeople::ContentIds() const {
    std::vector<Use> uses = InteractableItemBase::ContentIds();
    uses.push_back({Table::Dialogue, voice_.lockedDialogue, "the statue's line while the right lock is closed"});
    uses.push_back({Table::Dialogue, voice_.tooManyTapsDialogue, "the statue's line from the third tap on"});
    return uses;
}
