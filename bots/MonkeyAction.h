#pragma once

#include <string>

#include "engine/core/Math.h"

// One input of the random player, concrete enough to be played again the same way and to be
// written as a step of a play script. Points are design pixels ((0, 0) lower-left).
struct MonkeyAction {
    enum class Kind {
        TapAt,     // tap `point`; `object` names what was hit there (for the reader only)
        DragTo,    // drag the object `object` to `point` over `seconds`
        DragItem,  // drag the bar slot of item `itemId` onto the object `object` over `seconds`
        Back,      // press Back
        Wait,      // let `frames` frames pass
        Restart,   // kill the game and launch it again on the same data folder
    };

    Kind kind = Kind::Wait;
    engine::Vector2 point{0, 0};
    std::string object;
    int itemId = 0;
    double seconds = 0;
    int frames = 0;

    // The step of a play script that does the same ("tap-at 290 630  # Room2/Door").
    std::string ToScriptLine() const;
};
