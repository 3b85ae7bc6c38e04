/*
 * Checks the cache that turns SVG pictures into PNG rasters with an outside converter and finds
 * them again later. Some tests draw a flag through the game, whose texture store owns a cache;
 * others call RasterFor or Prepare on a cache of their own. The count of rasterisations tells a
 * raster that was found from one newly made, and it starts at 0 in each cache object, so a second
 * object on the same folder stands for a later run. Tests that need the real converter skip
 * themselves where it is not installed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/sdl/SvgRasterCache.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::SvgRasterCache;
using sdltest::kBlue;
using sdltest::kRed;
using sdltest::Near;

// Looks in three fixed folders only, so a converter elsewhere on the PATH still makes the tests
// skip.
bool HasConverter() {
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (access((std::string(folder) + "rsvg-convert").c_str(), X_OK) == 0) return true;
    return false;
}

class SvgRasterCacheTest : public sdltest::SdlFixture {
protected:
    // A 64 x 32 picture: red on the left, blue on the right (or `right`).
    std::string WriteFlag(const std::string& name, const char* right = "#1e3cdc") {
        // The fills are the drawing tests' colours in hex: #e61e1e is (230, 30, 30), kRed, and
        // #1e3cdc is (30, 60, 220), kBlue.
        const std::string path = content.File(name + ".svg");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                            << R"(<rect width="32" height="32" fill="#e61e1e"/>)"
                            << R"(<rect x="32" width="32" height="32" fill=")" << right << R"("/></svg>)";
        return path;
    }

    std::string rasterFolder() { return game->platform().renderer().textures().rasters().folder(); }

    std::vector<std::string> Rasters() {
        std::vector<std::string> names;
        std::error_code error;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(rasterFolder(), error))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The flag as a sprite of 2 x 1 world units around the origin.
    void ShowFlag(const std::string& path) { PlaceSprite("Flag", MakeSprite("flag", path, 64, 32, 32), {0, 0, 0}); }
};

TEST_F(SvgRasterCacheTest, APictureIsRasterisedOnceIntoTheCacheAndReadBackFromIt) {
    if (!HasConverter()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    ShowFlag(WriteFlag("flag"));
    LogCapture log;
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, -0.5f, 0), kRed));
    EXPECT_TRUE(Near(At(frame, 0.5f, 0), kBlue));
    EXPECT_EQ(game->platform().renderer().textures().rasters().rasterisations(), 1);
    EXPECT_EQ(rasterFolder(), data.File("RasterCache")) << "kept in the data folder";
    const std::vector<std::string> rasters = Rasters();
    ASSERT_EQ(rasters.size(), 1u);
    // The pixel size is part of the raster's name.
    EXPECT_NE(rasters[0].find("-64x32-"), std::string::npos) << rasters[0];
    Draw();
    EXPECT_EQ(game->platform().renderer().textures().rasters().rasterisations(), 1) << "drawn from the texture";
    EXPECT_TRUE(log.lines.empty());

    // The next run finds the raster.
    SvgRasterCache nextRun(rasterFolder());
    // The same path and size must lead to the very file the game wrote.
    EXPECT_EQ(nextRun.RasterFor(content.File("flag.svg"), 64, 32), rasterFolder() + "/" + rasters[0]);
    EXPECT_EQ(nextRun.rasterisations(), 0);
}

TEST_F(SvgRasterCacheTest, AChangedPictureOrAnotherSizeIsRasterisedAgain) {
    if (!HasConverter()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const std::string path = WriteFlag("flag");
    SvgRasterCache cache(data.File("rasters"));
    const std::string first = cache.RasterFor(path, 64, 32);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(cache.RasterFor(path, 64, 32), first);
    EXPECT_EQ(cache.rasterisations(), 1);

    // The new colour is as long as the old one, so the file keeps its size in bytes and the change
    // lies in its content alone.
    WriteFlag("flag", "#20c040");
    const std::string changed = cache.RasterFor(path, 64, 32);
    EXPECT_NE(changed, first);
    EXPECT_EQ(cache.rasterisations(), 2);
    // Only the raster of the old content at this size is removed.
    EXPECT_FALSE(std::filesystem::exists(first)) << "the stale raster goes";

    const std::string twice = cache.RasterFor(path, 128, 64);
    EXPECT_NE(twice, changed);
    EXPECT_TRUE(std::filesystem::exists(changed)) << "each size keeps its raster";
    // The raster is loaded to check its real pixel size, not just its name.
    const sdltest::Frame raster(IMG_Load(twice.c_str()));
    ASSERT_TRUE(raster.valid());
    EXPECT_EQ(raster.surface()->w, 128);
    EXPECT_EQ(raster.surface()->h, 64);
    // One for the first picture, one for the changed one and one for the larger size; the repeated
    // request added none.
    EXPECT_EQ(cache.rasterisations(), 3);
}

TEST_F(SvgRasterCacheTest, APictureNamedAnotherWayFindsTheRasterPreparedForIt) {
    if (!HasConverter()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    WriteFlag("flag");
    SvgRasterCache cache(data.File("rasters"));
    // The result counts pictures, not rasters: one flag gives 1 here, while two rasters are drawn
    // for it.
    ASSERT_EQ(cache.Prepare(content.path()), 1);
    ASSERT_EQ(cache.rasterisations(), 2);
    // As the game names the picture when its content folder was given as "folder/" or "folder/.".
    for (const std::string& spelling : {content.path() + "//flag.svg", content.path() + "/./flag.svg"}) {
        SCOPED_TRACE(spelling);
        // A new cache for each spelling starts counting at 0, so any drawing shows up. The name
        // hides the fixture's game inside the loop.
        SvgRasterCache game(data.File("rasters"));
        EXPECT_FALSE(game.RasterFor(spelling, 64, 32).empty());
        EXPECT_EQ(game.rasterisations(), 0) << "drawn again";
    }
}

TEST_F(SvgRasterCacheTest, TheNextRasterClearsWhatARunThatDiedLeftHalfDrawn) {
    if (!HasConverter()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const std::string path = WriteFlag("flag");
    SvgRasterCache cache(data.File("rasters"));
    // A finished raster's name is needed to build names of the same pattern below.
    const std::string first = std::filesystem::path(cache.RasterFor(path, 64, 32)).filename().string();
    ASSERT_FALSE(first.empty());
    const pid_t ended = fork();
    // _exit leaves the child at once, without running the exit handlers and buffer flushes it
    // shares with the test program.
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Once the child has been waited for, its process id belongs to no running process, as after a
    // crash.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // Everything up to and including the last dash is kept; only the part after it differs between
    // the temporary files.
    const std::string prefix = data.File("rasters/") + first.substr(0, first.rfind('-') + 1);
    const std::string crashed = prefix + "0123456789abcdef.png.tmp" + std::to_string(ended);
    // The parent of the test program is certain to be another live process.
    const std::string running = prefix + "fedcba9876543210.png.tmp" + std::to_string(getppid());
    // The first raster has already created the folder, which an ofstream would not do.
    for (const std::string& temporary : {crashed, running}) std::ofstream(temporary) << "half a picture";

    // Changed content forces a new rasterisation; a raster that was simply found would not show
    // the clearing.
    WriteFlag("flag", "#20c040");
    ASSERT_FALSE(cache.RasterFor(path, 64, 32).empty());
    EXPECT_FALSE(std::filesystem::exists(crashed)) << "nobody will finish it";
    EXPECT_TRUE(std::filesystem::exists(running)) << "another run is still drawing it";
}

TEST_F(SvgRasterCacheTest, ALargeWindowGetsRastersOfTwiceTheDesignSize) {
    if (!HasConverter()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    // Opens the game again at 2.5 times the fixture's usual size. It builds a new scene, so the
    // flag is placed afterwards.
    Open(1350, 2400);
    ShowFlag(WriteFlag("flag"));
    Draw();
    const std::vector<std::string> rasters = Rasters();
    // Only the doubled raster is made, with no 64 x 32 one beside it.
    ASSERT_EQ(rasters.size(), 1u);
    EXPECT_NE(rasters[0].find("-128x64-"), std::string::npos) << rasters[0];
}

TEST_F(SvgRasterCacheTest, WithoutAConverterThePictureIsDrawnAtRunTimeWithOneWarning) {
    // Set before the first draw, so the flag never meets a working converter.
    game->platform().renderer().textures().rasters().SetConverter("no-such-svg-converter");
    ShowFlag(WriteFlag("flag"));
    LogCapture log;
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, -0.5f, 0), kRed));
    EXPECT_TRUE(Near(At(frame, 0.5f, 0), kBlue));
    Draw();
    // Two draws, yet one warning: the second must not repeat it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("librsvg2-bin"));
    EXPECT_TRUE(log.Contains("drawn at run time"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(Rasters().empty());
}

TEST_F(SvgRasterCacheTest, NamesThatStartWithADashAreTakenAsPathsNotOptions) {
    if (!HasConverter()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    WriteFlag("-flag");
    const std::filesystem::path previous = std::filesystem::current_path();
    // Only a relative path can begin with a dash, so the picture and the raster folder are both
    // named from within the content folder.
    std::filesystem::current_path(content.path());
    LogCapture log;
    SvgRasterCache cache("-rasters");
    const std::string raster = cache.RasterFor("-flag.svg", 64, 32);
    // Restored before the first ASSERT, which would leave the test early and keep the changed
    // folder for the tests that follow.
    std::filesystem::current_path(previous);
    ASSERT_FALSE(raster.empty()) << (log.lines.empty() ? "" : log.lines[0].text);
    // The returned path is relative to the content folder, which is no longer the current one.
    const sdltest::Frame drawn(IMG_Load((content.path() + "/" + raster).c_str()));
    ASSERT_TRUE(drawn.valid());
    EXPECT_EQ(drawn.surface()->w, 64);
    EXPECT_EQ(cache.rasterisations(), 1);
}

TEST_F(SvgRasterCacheTest, PreparingReportsAPictureTooSmallForAPixel) {
    // 0.3 is less than one pixel in both directions.
    std::ofstream(content.File("speck.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="0.3" height="0.3"/>)";
    LogCapture log;
    SvgRasterCache cache(data.File("rasters"));
    // The picture is not counted as prepared; it shows up in the failures and in the log instead.
    EXPECT_EQ(cache.Prepare(content.path()), 0);
    EXPECT_EQ(cache.failures(), 1) << "a picture left without a raster is a failure";
    EXPECT_TRUE(log.Contains("speck.svg"));
}

TEST_F(SvgRasterCacheTest, AConverterThatFailsOrAMissingPictureGiveNoRaster) {
    LogCapture log;
    // "false" is the standard command that does nothing but exit with a failure status.
    SvgRasterCache failing(data.File("rasters"), "false");
    EXPECT_EQ(failing.RasterFor(WriteFlag("flag"), 64, 32), "");
    EXPECT_TRUE(log.Contains("false failed"));
    SvgRasterCache cache(data.File("rasters"));
    EXPECT_EQ(cache.RasterFor(content.File("no-such.svg"), 64, 32), "");
    EXPECT_TRUE(log.Contains("cannot be read"));
    // The picture itself is readable here; the zero width alone leads to the empty result.
    EXPECT_EQ(cache.RasterFor(WriteFlag("flag"), 0, 32), "");
    // One for the failed converter and one for the missing picture; the zero width adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(cache.rasterisations(), 0);
}

}  // namespace
