/*
 * Chooses the statues' next line from a count the current chapter returns. Both tap methods fetch
 * the chapter, copy its count into a shared static counter and start the conversation that fits;
 * with no chapter they return and leave the counter as it was.
 */
#include "puzzles/Chapter1/StatueDialogue/StatueDialogue.h"

#include "engine/core/Random.h"
#include "flow/IStatueChapter.h"
#include "flow/SceneManagerBase.h"

void StatueDialogue::IsDialogueCount() {
    IStatueChapter* chapter = IStatueChapter::Current("StatueDialogue.IsDialogueCount");
    if (!chapter) return;
    ALLCount = chapter->StatueDialogueCount();
    // Any other count, such as 3, starts no conversation.
    if (ALLCount == 1)
        SceneManagerBase::Instance().Conversations(kFirstTapDialogue, nullptr, nullptr, nullptr);
    else if (ALLCount == 2)
        SceneManagerBase::Instance().Conversations(kSecondTapDialogue, nullptr, nullptr, nullptr);
}

void StatueDialogue::AfterPeopleOK() {
    IStatueChapter* chapter = IStatueChapter::Current("StatueDialogue.AfterPeopleOK");
    if (!chapter) return;
    OKCount = chapter->StatueDialogueAfterCount();
    if (OKCount < 3) {
        SceneManagerBase::Instance().Conversations(kSatisfiedDialogue, nullptr, nullptr, nullptr);
        return;
    }
    // pick must be 0 or 1, the two indices of kSatisfiedAgainDialogues.
    const int pick = engine::Random::Range(0, 2);
    SceneManagerBase::Instance().ConversationsRepeat(kSatisfiedAgainDialogues[pick], nullptr, nullptr);
}

// Repeats the constants played above, so a line added there needs an entry here too.
std::vector<IContentIds::Use> StatueDialogue::ContentIds() const {
    return {{Table::Dialogue, kFirstTapDialogue, "the statues' line at the first tap"},
            {Table::Dialogue, kSecondTapDialogue, "the statues' line at the second tap"},
            {Table::Dialogue, kSatisfiedDialogue, "the statues' line once satisfied"},
            {Table::Dialogue, kSatisfiedAgainDialogues[0], "a statues' closing line"},
            {Table::Dialogue, kSatisfiedAgainDialogues[1], "a statues' closing line"}};
}
