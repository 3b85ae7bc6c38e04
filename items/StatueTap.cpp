/*
 * Handles a tap on either statue. The object's name picks the branch: one adds to OKCount, the
 * other to ALLCount. Both counters are static members of StatueDialogue, so the two statues share
 * them. A counted tap raises its counter, saves it through the chapter, then lets StatueDialogue
 * react.
 */
#include "items/StatueTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/IStatueChapter.h"
#include "flow/SceneManagerBase.h"
#include "puzzles/Chapter1/StatueDialogue/StatueDialogue.h"

void StatueTap::OnPointerClick(InteractableItemBase& statue, const Voice& voice, engine::PointerEventData& eventData) {
    engine::Log::Info(voice.logLetter);
    // Without a current statue chapter the tap ends here. Both branches dereference Current()
    // untested and rely on this check.
    if (!IStatueChapter::Current("statue tap")) return;
    if (statue.gameObject().name().find("点赞") != std::string::npos)
        LikeTap(voice);
    else
        CountTap(statue, voice, eventData);
}

void StatueTap::LikeTap(const Voice& voice) {
    IStatueChapter& chapter = *IStatueChapter::Current("statue tap");
    if (!chapter.UnlockRight()) {
        SceneManagerBase::Instance().Conversations(voice.lockedDialogue, nullptr, nullptr, nullptr);
        return;
    }
    ++StatueDialogue::OKCount;
    chapter.SavesttueDiaogueAfterCount(StatueDialogue::OKCount);
    StatueDialogue::Instance().AfterPeopleOK();
}

void StatueTap::CountTap(InteractableItemBase& statue, const Voice& voice, engine::PointerEventData& eventData) {
    ++StatueDialogue::ALLCount;
    // The count rises before the test, so taps 1 and 2 are saved and tap 3 replays the complaint.
    // Later counts are not saved here.
    if (StatueDialogue::ALLCount >= 3) {
        SceneManagerBase::Instance().ConversationsRepeat(voice.tooManyTapsDialogue, nullptr, nullptr);
        return;
    }
    // The qualified name calls the base version directly, bypassing the statue's own override.
    statue.InteractableItemBase::OnPointerClick(eventData);
    IStatueChapter::Current("statue tap")->SavesttueDiaogueCount(StatueDialogue::ALLCount);
    StatueDialogue::Instance().IsDialogueCount();
}

std::vector<IContentIds::Use> StatueTap::ContentIds(std::vector<IContentIds::Use> uses, const Voice& voice) {
    using Table = IContentIds::Table;
    uses.push_back({Table::Dialogue, voice.lockedDialogue, "the statue's line while the right lock is closed"});
    uses.push_back({Table::Dialogue, voice.tooManyTapsDialogue, "the statue's line from the third tap on"});
    return uses;
}
