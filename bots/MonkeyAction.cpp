/*
 * Turns one action of the random player into a line of play script, so that a run can be replayed
 * from text. The action's kind picks the wording, and small helpers put names, numbers and points
 * into script form on the way.
 */
#include "bots/MonkeyAction.h"

#include <cmath>
#include <cstdio>

namespace {

// A word of a play script: in double quotes when it holds a space or a '#', or is empty.
std::string Word(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t#\"") == std::string::npos) return text;
    std::string quoted = "\"";
    // Quotes and backslashes get a backslash in front, so a "b" is written as "a \"b\"".
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Number(double value) {
    char text[32];
    // Three decimals at most, and %g drops trailing zeros: 0.33333 gives 0.333 and 2.0 gives 2.
    std::snprintf(text, sizeof text, "%g", std::round(value * 1000) / 1000);
    return text;
}

std::string Point(const engine::Vector2& point) {
    return Number(std::round(point.x)) + " " + Number(std::round(point.y));
}

}  // namespace

std::string MonkeyAction::ToScriptLine() const {
    switch (kind) {
        case Kind::TapAt:
            return "tap-at " + Point(point) + (object.empty() ? "" : "  # " + object);
        case Kind::DragTo:
            return "drag " + Word(object) + " to " + Point(point) + " over " + Number(seconds);
        case Kind::DragItem:
            return "drag-item " + std::to_string(itemId) + " to " + Word(object) + " over " + Number(seconds);
        case Kind::Back:
            return "back";
        case Kind::Wait:
            return "wait-frames " + std::to_string(frames);
        case Kind::Restart:
            return "restart";
    }
    return "";
}
