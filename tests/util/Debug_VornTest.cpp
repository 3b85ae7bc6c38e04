/*
 * Checks the logged text of a coloured message: one Info line per call, wrapped in a tag of
 * upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "util/Debug_Vorn.h"

using engine::Color;
using Utility::Debug_Vorn;

TEST(Debug_Vorn, WritesOneInformationLineWithTheColourInUpperCaseHex) {
    struct Case {
        Color color;
        const char* expected;
    };
    // The last case shows the rounding: 0.5 * 255 = 127.5 gives 80, 63.75 gives 40 and 191.25
    // gives BF. Its alpha of 0.1 leaves no trace in the tag.
    const Case cases[] = {
        {Color::cyan(), "<color=#00FFFF>solved</color>"},
        {Color::yellow(), "<color=#FFEB04>solved</color>"},
        {Color::green(), "<color=#00FF00>solved</color>"},
        {Color::magenta(), "<color=#FF00FF>solved</color>"},
        {Color::blue(), "<color=#0000FF>solved</color>"},
        {Color::red(), "<color=#FF0000>solved</color>"},
        {Color(0.5f, 0.25f, 0.75f, 0.1f), "<color=#8040BF>solved</color>"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        Debug_Vorn::LogCor("solved", c.color);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
        EXPECT_EQ(log.lines[0].text, c.expected);
    }
}

TEST(Debug_Vorn, ChannelsOutsideTheUnitRangeAreClamped) {
    // 2 is cut to 1 (FF) and -1 to 0 (00).
    EXPECT_EQ(Debug_Vorn::ColorTag(Color(2, -1, 1)), "<color=#FF00FF>");
}
