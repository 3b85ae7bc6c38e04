#pragma once

// What the statues of chapter 1 and their conversation need of the chapter's manager: whether the
// right lock is open, and the two statue counters, kept in the chapter's record.
class IStatueChapter {
public:
    virtual ~IStatueChapter() = default;

    virtual bool UnlockRight() const = 0;
    virtual int StatueDialogueCount() const = 0;
    virtual int StatueDialogueAfterCount() const = 0;
    // Each stores the count in the manager and in the chapter's record, and saves.
    virtual void SavesttueDiaogueCount(int count) = 0;
    virtual void SavesttueDiaogueAfterCount(int count) = 0;

    // The running chapter manager when it keeps the statues' counters; otherwise null after an
    // error line naming `caller`.
    static IStatueChapter* Current(const char* caller);
};
