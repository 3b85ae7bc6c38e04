#pragma once

#include <string>

// One choice button of a conversation: the line that answers it, its caption, whether the chapter
// runs its scripted follow-up, and whether the player has picked it (in memory only).
struct DialogButtonData {
    DialogButtonData(int next, std::string text, bool after, bool ischoose)
        : next(next), text(std::move(text)), after(after), ischoose(ischoose) {}

    int next = 0;
    std::string text;
    bool after = false;
    bool ischoose = false;
};
