#pragma once

// What the book of chapter 1 needs of the chapter's manager: to hear that the player has opened it
// at the page that matters.
class IBookChapter {
public:
    virtual ~IBookChapter() = default;

    virtual void OpenBookAfter() = 0;

    // The running chapter manager when it listens for the book; otherwise null after an error line
    // naming `caller`.
    static IBookChapter* Current(const char* caller);
};
