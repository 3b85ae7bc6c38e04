/*
 * Finds the opening svg tag with a regular expression and works the size out from its attributes
 * alone, with no XML parser. Read prefers a usable width and height; otherwise it brings in the
 * viewBox, either whole or as an aspect ratio for the one length that is known. The helpers return
 * nullopt for a missing value as well as for an unusable one, so both cases take the same
 * fallback.
 */
#include "engine/content/SvgSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

namespace engine {

namespace {

// The value of `name` among the root element's attributes, if it is there.
std::optional<std::string> Attribute(const std::string& element, const std::string& name) {
    // The leading white space keeps "width" from matching inside "stroke-width". Group 2 holds a
    // double-quoted value and group 3 a single-quoted one; `name` enters the pattern unescaped, so
    // it must be plain letters.
    const std::regex pattern("\\s" + name + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
    std::smatch match;
    if (!std::regex_search(element, match, pattern)) return std::nullopt;
    return match[2].matched ? match[2].str() : match[3].str();
}

// A length in user units or pixels; nullopt for other units, percentages or nothing usable.
std::optional<float> Pixels(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string value = *text;
    value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }),
                value.end());
    if (value.size() > 2 && value.ends_with("px")) value.resize(value.size() - 2);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole text, so "50%" and "10em" are refused; writing the test as
    // !(number > 0) refuses NaN too.
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0)) return std::nullopt;
    return number;
}

std::optional<Vector2> ViewBoxSize(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string numbers = *text;
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    float values[4];
    const char* at = numbers.data();
    const char* end = numbers.data() + numbers.size();
    // "0 0 200 100" and "0,0,200,100" both fill the array with x, y, width and height; only the
    // last two count towards the size.
    for (float& value : values) {
        while (at < end && *at == ' ') ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    if (!(values[2] > 0) || !(values[3] > 0)) return std::nullopt;
    return Vector2(values[2], values[3]);
}

}  // namespace

std::optional<Vector2> SvgSize::Read(std::string_view svgText, std::string* error) {
    const auto fail = [error](const char* reason) -> std::optional<Vector2> {
        if (error) *error = reason;
        return std::nullopt;
    };
    const std::string text(svgText);
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("<svg\\b[^>]*>"))) return fail("no <svg> element");
    const std::string element = " " + match.str().substr(4);
    const std::optional<float> width = Pixels(Attribute(element, "width"));
    const std::optional<float> height = Pixels(Attribute(element, "height"));
    if (width && height) return Vector2(*width, *height);
    const std::optional<Vector2> box = ViewBoxSize(Attribute(element, "viewBox"));
    if (!box) return fail("the <svg> element has neither a width and height in pixels nor a viewBox");
    // With a width of 300 and a viewBox of 200 by 100 the height is 300 * 100 / 200 = 150.
    // ViewBoxSize lets only positive sizes through, so the divisor is not zero.
    if (width) return Vector2(*width, *width * box->y / box->x);
    if (height) return Vector2(*height * box->x / box->y, *height);
    return box;
}

bool SvgSize::IsSvgPath(std::string_view path) {
    // A shorter path would make the subtraction below wrap around.
    if (path.size() < 4) return false;
    std::string extension(path.substr(path.size() - 4));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

}  // namespace engine
