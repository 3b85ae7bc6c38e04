/*
 * Checks line breaking, tag removal and UTF-8 stepping as plain text functions, with no font or
 * window. Wrap gets its widths from the Measure function here, so the expected lines can be
 * counted by hand.
 */
#include <gtest/gtest.h>

#include "engine/sdl/SdlTextLayout.h"

namespace {

using engine::SdlTextLayout;

// Every character (code point) is 10 wide.
float Measure(std::string_view text) {
    float width = 0;
    // Steps by whole sequences, so a three-byte Chinese character counts once.
    for (size_t i = 0; i < text.size(); i += SdlTextLayout::SequenceLength(text, i)) width += 10;
    return width;
}

TEST(SdlTextLayout, WrapsAtSpacesBetweenChineseCharactersAndInsideLongWords) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 means no wrapping. At 30, "three" needs 50 and is split after three letters; at 60,
    // "钥匙 key" fits exactly with its space counted. Spaces at a break are dropped, and a final
    // newline leaves an empty line.
    const std::vector<Case> cases = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 30, {"one", "two", "thr", "ee"}},
        {"你好世界再见", 40, {"你好世界", "再见"}},
        {"钥匙 key 在桌上", 60, {"钥匙 key", "在桌上"}},
        {"line\nnext\r\n", 100, {"line", "next", ""}},
        {"", 50, {""}},
        {"a   b", 20, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SdlTextLayout::Wrap(c.text, c.width, Measure), c.lines);
    }
}

TEST(SdlTextLayout, StripsStylingTagsOnly) {
    EXPECT_EQ(SdlTextLayout::StripMarkup("<b>门</b>开了<color=#ff0000ff>!</color>"), "门开了!");
    EXPECT_EQ(SdlTextLayout::StripMarkup("<size=40>big</size> <i>x</i>"), "big x");
    // Unknown tags and unclosed ones stay as text.
    EXPECT_EQ(SdlTextLayout::StripMarkup("1 < 2 <tag> <color=red"), "1 < 2 <tag> <color=red");
}

TEST(SdlTextLayout, MalformedUtf8CountsByteByByte) {
    EXPECT_EQ(SdlTextLayout::SequenceLength("\xe4\xbd\xa0", 0), 3u);
    EXPECT_EQ(SdlTextLayout::SequenceLength("\xe4\xbd", 0), 1u);
    // The literal is split because the hex escape would otherwise take in "ab" as further digits.
    EXPECT_EQ(SdlTextLayout::SequenceLength("\xe4"
                                            "ab",
                                            0),
              1u);
}

}  // namespace
