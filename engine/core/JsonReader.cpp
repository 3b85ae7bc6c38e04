#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The longest piece of the library's message kept: its "last read" part can be a whole line.
constexpr size_t kMaxReasonLength = 160;

// The library's message without its "[json.exception.parse_error.101] " tag, cut to a line.
std::string ReasonOf(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (const size_t tagEnd = what.find("] "); what.starts_with("[json.exception.") && tagEnd != std::string::npos)
        what.erase(0, tagEnd + 2);
    return JsonReader::Excerpt(what, kMaxReasonLength);
}

// The reason `text` cannot be parsed safely (too deep, a NUL byte), or nullopt when it can.
std::optional<std::string> UnsafeReason(std::string_view text) {
    // Brackets inside strings do not count; a text too broken to scan is left to the parser.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') return "a NUL byte at offset " + std::to_string(i);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonReader::kMaxDepth)
                return "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels (at offset " +
                       std::to_string(i) + ")";
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

template <class Json>
std::optional<Json> ParseAs(std::string_view text, std::string* error) {
    std::string reason;
    if (std::optional<std::string> unsafe = UnsafeReason(text)) {
        reason = std::move(*unsafe);
    } else {
        try {
            return Json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            reason = ReasonOf(e);
        }
    }
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string* error) {
    return ParseAs<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> JsonReader::ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<nlohmann::ordered_json>(text, error);
}

std::string JsonReader::Excerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine
