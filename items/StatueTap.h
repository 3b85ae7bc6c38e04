#pragma once

#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "items/InteractableItemBase.h"
#include "util/IContentIds.h"

// The one tap rule of chapter 1's two statues (LeftPeople, RightPeople). A statue whose name holds
// "点赞" answers a tap only once the right lock is open, and then counts towards the statues being
// satisfied; any other statue counts the player's taps, and from the third replays its own
// complaint. The statues differ only in their voice.
class StatueTap {
public:
    struct Voice {
        const char* logLetter;
        // Played once while the right lock is still closed.
        int lockedDialogue;
        // Replayed on every tap from the third on.
        int tooManyTapsDialogue;
    };

    static void OnPointerClick(InteractableItemBase& statue, const Voice& voice, engine::PointerEventData& eventData);
    // The statue's base uses with the voice's two dialogues added.
    static std::vector<IContentIds::Use> ContentIds(std::vector<IContentIds::Use> uses, const Voice& voice);

private:
    static void LikeTap(const Voice& voice);
    static void CountTap(InteractableItemBase& statue, const Voice& voice, engine::PointerEventData& eventData);
};
