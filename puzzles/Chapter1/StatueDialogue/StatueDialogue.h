#pragma once

#include <vector>

#include "engine/core/Singleton.h"
#include "util/IContentIds.h"

// The statue conversation of chapter 1: the lines the two statues say as the player keeps tapping
// them, before and after both are satisfied. The counters are shared by both statues and kept in
// the chapter's record; the chapter hands them back here when it loads.
class StatueDialogue : public engine::Singleton<StatueDialogue>, public IContentIds {
public:
    static constexpr int kFirstTapDialogue = 1110;
    static constexpr int kSecondTapDialogue = 1120;
    static constexpr int kSatisfiedDialogue = 1145;
    static constexpr int kSatisfiedAgainDialogues[] = {1147, 1149};

    // Taps on the statues, and taps after both are satisfied.
    static inline int ALLCount = 0;
    static inline int OKCount = 0;

    // Takes the chapter's tap count and plays its line for the first and second tap, once each.
    void IsDialogueCount();
    // Takes the chapter's count after the statues are satisfied: the satisfied line (once) while it
    // is below 3, then one of the two closing lines at random on every call.
    void AfterPeopleOK();

    std::vector<Use> ContentIds() const override;
};
