#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bots/ScriptCondition.h"
#include "engine/core/Math.h"

// One step of a script, as ScriptParser reads it. Points are design pixels of the 1080 x 1920
// screen, (0, 0) at the lower-left corner; times are seconds.
struct ScriptStep {
    enum class Kind {
        Tap,           // tap OBJECT
        TapAt,         // tap-at X Y
        Drag,          // drag OBJECT to OBJECT|X Y [over S] [via X Y ...]
        DragItem,      // drag-item ITEM to OBJECT [over S]
        TapItem,       // tap-item ITEM
        ScrollBar,     // scroll-bar left|right PIXELS
        Pinch,         // pinch OBJECT FROM TO [over S]
        Back,          // back
        Type,          // type TEXT
        Wait,          // wait S
        WaitFrames,    // wait-frames N
        WaitUntil,     // wait-until CONDITION [timeout S]
        Expect,        // expect CONDITION
        AdvertWatch,   // advert watch
        AdvertClose,   // advert close
        Sdk,           // sdk channel-init succeed|fail, sdk advert fill|no-fill
        Restart,       // restart
        FreshInstall,  // fresh-install
        StartIn,       // start-in SCENE (the first step only: the game is launched in that scene)
    };
    // The design screen that points are written for.
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;
    static constexpr double kDragSeconds = 0.5;
    static constexpr int kDragMoves = 12;
    static constexpr double kWaitUntilTimeout = 10;

    Kind kind = Kind::Back;
    int line = 0;      // in the script file, from 1
    std::string text;  // the line as written, without its comment

    std::string object;                        // tap, drag: the object pressed
    std::string scene;                         // start-in: the scene of the build the game is launched in
    std::string target;                        // drag, drag-item: the object released on
    std::string typed;                         // type: the text typed into the focused field
    std::optional<engine::Vector2> point;      // tap-at; drag ... to X Y
    std::vector<engine::Vector2> via;          // drag ... via X Y ...
    int itemId = 0;                            // drag-item, tap-item
    double seconds = 0;                        // wait; drag, drag-item (over); wait-until (timeout)
    int frames = 0;                            // wait-frames
    float pixels = 0;                          // scroll-bar: negative to the left; pinch: apart at the end
    float fromPixels = 0;                      // pinch: apart at the start
    std::optional<ScriptCondition> condition;  // wait-until, expect
    std::string sdkSetting;                    // sdk: what the local SDKs are told ...
    std::string sdkOutcome;                    // ... and how it turns out
};
