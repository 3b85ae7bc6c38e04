#pragma once

#include <string>
#include <vector>

#include "items/InteractableItemBase.h"

// One of the two statues of chapter 1's statue conversation. A statue whose name holds "点赞"
// answers a tap only once the right lock is open, and then counts towards the statues being
// satisfied; any other statue counts the player's taps, and after the third replays its own
// complaint. The left and right statues differ only in their log letter and their dialogues.
class StatuePeople : public InteractableItemBase {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    std::vector<Use> ContentIds() const override;

protected:
    struct Voice {
        std::string logLetter;
        // Played once while the right lock is still closed.
        int lockedDialogue;
        // Replayed on every tap from the third on.
        int tooManyTapsDialogue;
    };
    explicit StatuePeople(Voice voice) : voice_(std::move(voice)) {}

private:
    void LikeTap();
    void CountTap(engine::PointerEventData& eventData);

    Voice voice_;
};
