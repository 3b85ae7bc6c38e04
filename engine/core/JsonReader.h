#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads the JSON text of files the game does not control (content, preferences, saves, tables):
// a file left by a crash, a full disk or a curious player must give a clear error, never take
// the program down. Every loader reads its documents through here.
//
// A document is refused, with a one-line reason and before anything is built, when it:
// - nests arrays and objects deeper than kMaxDepth,
// - holds a NUL byte (no JSON text does),
// - is not one JSON value, or holds a number too large for a double (1e400).
// The reason names the place (the parser's line and column, or a byte offset) and never repeats
// more than a short piece of the text.
class JsonReader {
public:
    // The deepest nesting the game accepts. What the game writes stays below 20 levels (a scene's
    // object tree takes two per generation of children); the limit keeps building, copying and
    // dumping a value, all recursive, far from the end of the stack, in sanitizer builds too.
    static constexpr int kMaxDepth = 512;

    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error);
    // The same, keeping the members of objects in the order of the file.
    static std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string* error);

    // `text` for an error line: at most `maxBytes` of it, cut between two UTF-8 characters and
    // marked "..." when cut.
    static std::string Excerpt(std::string_view text, size_t maxBytes);
};

}  // namespace engine
