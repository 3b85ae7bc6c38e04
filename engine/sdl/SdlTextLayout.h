#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks UTF-8 text into the lines drawn in a text's rect. Lines break at '\n', after spaces and
// between two characters of the CJK blocks (Chinese has no spaces); a word wider than the rect is
// cut between characters. Spaces at a wrap point are dropped.
class SdlTextLayout {
public:
    // Width of a piece of text in the caller's unit.
    using Measure = std::function<float(std::string_view)>;

    // A maxWidth of 0 or less does not wrap.
    static std::vector<std::string> Wrap(std::string_view text, float maxWidth, const Measure& measure);
    // The text without the styling tags a rich text may hold (<b>, <i>, <color=...>, <size=...> and
    // their ends); other angle brackets stay.
    static std::string StripMarkup(std::string_view text);
    // The bytes of the UTF-8 sequence starting at text[index] (1 for a malformed byte).
    static size_t SequenceLength(std::string_view text, size_t index);
};

}  // namespace engine
