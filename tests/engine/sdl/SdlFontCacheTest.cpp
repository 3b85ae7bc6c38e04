/*
 * Checks which font the SDL font cache ends up using when its first choice, or both that and the
 * fallback, cannot be opened. A cache is built on the fixture's renderer while the log is
 * captured, then judged by its font path, by the width of a drawn line and by what was logged.
 * Both tests need one font that works, so they skip themselves where no default font is found.
 */
#include <gtest/gtest.h>

#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/sdl/SdlFontCache.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SdlFontCache;

class SdlFontCacheTest : public sdltest::SdlFixture {
protected:
    SDL_Renderer* renderer() { return game->platform().window().renderer(); }
    static std::string SystemFont() { return SdlFontCache::DefaultFontPath(""); }
};

TEST_F(SdlFontCacheTest, AFontThatCannotBeOpenedGivesWayToTheFallbackWithAWarning) {
    if (SystemFont().empty()) GTEST_SKIP() << "no CJK font installed";
    // The file exists and can be read, so this case fails on its contents, not on its path.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(content.File("notes.ttf"), "these are not the bytes of a font"));
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {{"a missing file", content.File("no-such-font.ttf")},
                          {"a file that is no font", content.File("notes.ttf")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts before the cache, so that warnings from construction are counted too.
        LogCapture log;
        SdlFontCache fonts(renderer(), c.path, SystemFont());
        EXPECT_TRUE(fonts.available());
        EXPECT_EQ(fonts.fontPath(), SystemFont());
        EXPECT_GT(fonts.RenderLine("你好", 32).width, 0) << "texts are still drawn";
        EXPECT_GT(fonts.Measure("你好", 32), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(log.Contains(c.path));
    }
}

TEST_F(SdlFontCacheTest, AGoodFontIsKeptAndWithoutAnyFontTextsAreReportedOnce) {
    if (SystemFont().empty()) GTEST_SKIP() << "no CJK font installed";
    {
        LogCapture log;
        SdlFontCache fonts(renderer(), SystemFont(), content.File("no-such-font.ttf"));
        EXPECT_TRUE(fonts.available());
        EXPECT_EQ(fonts.fontPath(), SystemFont());
        EXPECT_TRUE(log.lines.empty());
    }
    LogCapture log;
    // No fallback is given: drawing yields width 0, and construction and drawing log one error
    // between them.
    SdlFontCache fonts(renderer(), content.File("no-such-font.ttf"));
    EXPECT_FALSE(fonts.available());
    EXPECT_EQ(fonts.RenderLine("你好", 32).width, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
