#pragma once

#include <optional>
#include <regex>
#include <string>

class LogRecorder;

// A condition of a script (`expect`, `wait-until`), read by ScriptParser and checked against the
// running game. Any may be negated (`not`). An object that does not exist is neither active,
// visible nor hittable, and is drawn at alpha 0.
struct ScriptCondition {
    enum class Kind {
        Scene,         // scene NAME
        Active,        // active OBJECT
        Visible,       // visible OBJECT
        Hittable,      // hittable OBJECT
        Position,      // position OBJECT X Y
        Alpha,         // alpha OBJECT VALUE
        Text,          // text "PART"
        Item,          // item ID [at PLACE]
        Dialogue,      // dialogue
        DialogueLine,  // dialogue-line ID
        DialogueText,  // dialogue-text "PART"
        Save,          // save NAME [POINTER VALUE]
        Log,           // log "PART"
        LogMatches,    // log-matches "REGEX"
        Errors,        // errors N
        Quit,          // quit (the game has asked to end)
    };

    // What the game shows when it is checked.
    struct Outcome {
        bool holds = false;
        // The state found, in words that read after "found: " whether or not it holds.
        std::string found;
        // The condition names an object that does not exist (`found` says so, with similar names).
        bool missingObject = false;
    };

    Kind kind = Kind::Scene;
    bool negated = false;
    std::string subject;                 // the scene, object, text, save name or pattern
    int number = 0;                      // the item or dialogue id, the number of errors
    float alpha = 0;                     // alpha OBJECT VALUE: the alpha it is drawn with
    std::optional<int> place;            // item ... at PLACE
    std::optional<std::string> pointer;  // save NAME POINTER VALUE: the JSON pointer
    std::string value;                   // ... and the JSON text of the value
    std::regex pattern;                  // log-matches
    float x = 0, y = 0;                  // position OBJECT X Y: design pixels

    // How far from X Y the centre of the object may lie for `position`, in design pixels.
    static constexpr float kPositionTolerance = 2;

    // Checked on the running game; the log conditions read `log`.
    Outcome Check(const LogRecorder& log) const;
    // What was expected, for the failure message ("'Door' to be hittable").
    std::string Expected() const;
    // The outcome for an object name that matches none: it says so and offers similar names.
    static Outcome MissingObject(const std::string& name);
};
