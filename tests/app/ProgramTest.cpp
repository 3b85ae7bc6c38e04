/*
 * Runs the whole program in-process, as its main function would, and judges it by exit code,
 * printed output and log. The fixture's Run passes the arguments to Program::Run with string
 * streams in place of the console; the temporary directory and the log capture belong to one test
 * each. The tests go from help and display problems through scene choice and rasterising to bad
 * arguments, normal headless runs and content that cannot be loaded. Those that need a window
 * backend or an outside tool skip or take another path without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"

using engine::FileSystem;
using engine::LogCapture;

namespace {

class ProgramTest : public ::testing::Test {
protected:
    // Empties both streams first, so each check sees the latest run only. The log is not emptied
    // and keeps growing over several runs in one test.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return Program::Run(args, out, err, &log);
    }

    TempDir dir{"program"};
    std::ostringstream out;
    std::ostringstream err;
    LogCapture log;
};

TEST_F(ProgramTest, HelpPrintsTheUsage) {
    EXPECT_EQ(Run({"--help"}), Program::kExitOk);
    EXPECT_NE(out.str().find("usage: escape"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

// Points SDL at a video driver that does not exist while it lives, so no window can open.
class NoDisplay {
    ScopedEnv driver_{"SDL_VIDEODRIVER", "no-such-display"};
};

TEST_F(ProgramTest, WithoutADisplayItSaysToRunHeadless) {
    NoDisplay noDisplay;
    EXPECT_EQ(Run({"--display-check"}), Program::kExitFailed);
    // A build without the window backend has no window to fail on: a plain start succeeds, prints
    // the game's title and points to --headless.
    if (!Program::hasWindowBackend()) {
        EXPECT_EQ(Run({}), Program::kExitOk);
        EXPECT_NE(out.str().find("escape adventure"), std::string::npos);
        EXPECT_NE(out.str().find("--headless"), std::string::npos);
        return;
    }
    EXPECT_EQ(Run({"--data-dir", dir.File("data"), "--content", dir.path()}), Program::kExitFailed);
    EXPECT_NE(err.str().find("start it with --headless"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, AStartSceneThatDoesNotExistStopsTheRun) {
    const int code = Run({"--headless", "--frames", "2", "--scene", "NoSuchRoom", "--data-dir", dir.File("data")});
    EXPECT_EQ(code, Program::kExitFailed);
    EXPECT_TRUE(log.Contains("cannot start in the scene \"NoSuchRoom\""));
    // The player learns which names would have worked: every scene of the build, in build order.
    EXPECT_TRUE(log.Contains("the scenes of the build are: Boot SceneEnter Guide Chapter1"));
    // The last chapter is checked apart from the start of the list, so a list cut short after
    // Chapter1 would not pass.
    EXPECT_TRUE(log.Contains("Chapter5"));
}

TEST_F(ProgramTest, HeadlessRunStartsInTheNamedScene) {
    const int code = Run({"--headless", "--frames", "2", "--scene", "Chapter1", "--data-dir", dir.File("data")});
    EXPECT_EQ(code, Program::kExitOk);
    EXPECT_TRUE(log.Contains("starting in the scene \"Chapter1\""));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Two pictures at two sizes each make four rasters: the 30x60 door also gives 60x120, and the icon
// gives 16x16 and 32x32.
TEST_F(ProgramTest, RasteriseFillsTheRasterCacheWithEachPictureAtBothSizes) {
    if (!Program::hasWindowBackend()) GTEST_SKIP() << "a build without the window backend";
    // The shell returns 0 only if it finds the tool, so any other result skips the test.
    if (std::system("command -v rsvg-convert > /dev/null") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::string content = dir.File("content");
    std::filesystem::create_directories(content + "/AssetBundles/rooms");
    ASSERT_TRUE(FileSystem::WriteAllText(content + "/AssetBundles/rooms/door.svg",
                                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="60"/>)"));
    // This picture has no width or height, so its size must come from the viewBox: 16 by 16.
    ASSERT_TRUE(FileSystem::WriteAllText(content + "/icon.svg", R"(<svg viewBox="0 0 16 16"/>)"));
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("data")));
    const std::vector<std::string> args = {"--rasterise", "--content", content, "--data-dir", dir.File("data")};
    EXPECT_EQ(Run(args), Program::kExitOk) << err.str();
    EXPECT_NE(out.str().find("2 pictures rasterised"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("4 rasters drawn"), std::string::npos) << out.str();
    std::vector<std::string> sizes;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("data/RasterCache"))) {
        const std::string name = entry.path().filename().string();
        // The size stands in the file name from position 17 up to the next dash. For "30x60" that
        // dash is at 22, and 22 - 17 = 5 characters are taken.
        sizes.push_back(name.substr(17, name.find('-', 17) - 17));
    }
    // A directory is listed in no fixed order. The sort is by text, which puts "30x60" before
    // "32x32" and "60x120" last.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::string>{"16x16", "30x60", "32x32", "60x120"}));

    // The same arguments reuse the data folder, so the four rasters of the first run are still
    // there and none is drawn again.
    EXPECT_EQ(Run(args), Program::kExitOk);
    EXPECT_NE(out.str().find("0 rasters drawn"), std::string::npos) << "a second run finds them: " << out.str();
    // Neither a size nor a viewBox is given here, and this one picture is enough to fail the run
    // although the other two are fine.
    ASSERT_TRUE(FileSystem::WriteAllText(content + "/broken.svg", "<svg/>"));
    EXPECT_EQ(Run(args), Program::kExitFailed) << "a picture without a size has no raster";
}

TEST_F(ProgramTest, BadArgumentsExitWithTwoAndSayWhy) {
    // A plain file, so that "file/data" below can never be made into a folder.
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("file"), "x"));
    // The script names its own start scene, which gives --scene Boot something to contradict.
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("start.play"), "start-in Chapter1\nwait 1\n"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "-5"}, "--frames needs"},
        {{"--monkey", "0"}, "--monkey needs"},
        {{"--check-content", "--monkey", "5"}, "--check-content, --script and --monkey cannot be combined"},
        {{"--script", dir.File("file"), "--monkey", "5"}, "--check-content, --script and --monkey cannot be combined"},
        {{"--unknown"}, "unknown option"},
        {{"--content", dir.File("missing")}, "--content: no directory '" + dir.File("missing") + "'"},
        {{"--headless", "--data-dir", dir.File("file/data")}, "cannot use the data folder"},
        {{"--script", dir.File("start.play"), "--headless", "--snapshot", dir.File("a.png")},
         "--snapshot saves a frame of the window: it cannot go with --headless"},
        {{"--script", dir.File("start.play"), "--headless", "--scene", "Boot"},
         "--script " + dir.File("start.play") + ": it starts in the scene 'Chapter1', --scene asks for 'Boot'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Bad arguments have an exit code of their own, apart from the one for a run that failed,
        // so a calling script can tell them apart.
        EXPECT_EQ(Run(c.args), Program::kExitBadArguments);
        EXPECT_NE(err.str().find("escape: " + c.message), std::string::npos) << err.str();
    }
}

TEST_F(ProgramTest, HeadlessRunStartsAtTheBootSceneStepsTheFramesAndExits) {
    // Neither "data" nor "escape" exists in the fresh directory, so the run has to create both
    // levels.
    const std::string data = dir.File("data/escape");
    const std::string content = std::string(ESCAPE_SOURCE_DIR) + "/content";
    const int code = Run({"--headless", "--frames", "30", "--seed", "42", "--data-dir", data, "--content", content});
    EXPECT_EQ(code, Program::kExitOk);
    EXPECT_TRUE(FileSystem::DirExists(data));
    EXPECT_TRUE(log.Contains("seed 42"));
    // Headless game time advances by a fixed 1/60 s for each frame: 30 frames make 0.50 s however
    // fast the machine is.
    EXPECT_TRUE(log.Contains("ran 30 frames (0.50 s of game time)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ProgramTest, AContentFolderWithoutTheBuildsScenesCannotStart) {
    // The content folder exists, so the argument itself is accepted; the failure comes later, when
    // the start scene cannot be found, and has the code of a failed run.
    const int code = Run({"--headless", "--frames", "3", "--data-dir", dir.File("data"), "--content", dir.path()});
    EXPECT_EQ(code, Program::kExitFailed);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
}

// A copy of the game's content whose table `table` holds `text` (none: the table is missing).
void BrokenContent(const std::string& folder, const std::string& table, const std::optional<std::string>& text) {
    // The copy leaves the shipped content untouched, and only the one table differs from it, so a
    // failure can be put down to that table.
    std::filesystem::copy(std::string(ESCAPE_SOURCE_DIR) + "/content", folder,
                          std::filesystem::copy_options::recursive);
    const std::string file = folder + "/Resources/Json/" + table + ".json";
    if (text) {
        // A failed assertion here returns from this helper only; the calling test is marked as
        // failed but carries on.
        ASSERT_TRUE(FileSystem::WriteAllText(file, *text));
    } else {
        std::filesystem::remove(file);
    }
}

// A game that cannot load its tables does not run on without them: it says why and exits non-zero.
TEST_F(ProgramTest, AHeadlessRunWhoseTablesFailExitsNonZeroSayingWhy) {
    struct Case {
        const char* table;
        std::optional<std::string> text;
        const char* reason;
    };
    // Four ways for a table to fail: the file is missing, a field holds an array of the wrong
    // kind, a number is too large for a double (1e400, where the limit is about 1.8e308), and
    // 100001 opening brackets in a row. The last must end in a message and not in a stack
    // overflow.
    const Case cases[] = {
        {"ItemData", std::nullopt, "no text asset \"Json/ItemData\""},
        {"DialogueData", R"([{"DialogID": 1, "IsLeft": [1]}])", "IsLeft"},
        {"AdTip", R"([{"TipId": 1e400}])", "number overflow"},
        {"AdTip", "[" + std::string(100000, '[') + "]", "nested deeper than"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case gets a folder of its own, content0 to content3, because the recursive copy
        // reports an error on files that already exist.
        const std::string content = dir.File("content" + std::to_string(index++));
        BrokenContent(content, c.table, c.text);
        // Without this, a message from an earlier case could satisfy the checks of this one.
        log.lines.clear();
        const int code = Run({"--headless", "--frames", "5", "--data-dir", dir.File("data"), "--content", content});
        EXPECT_EQ(code, Program::kExitFailed);
        EXPECT_TRUE(log.Contains("escape: the game cannot start: the table \"Json/" + std::string(c.table)));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_FALSE(log.Contains("ran 5 frames")) << "the game did not run on";
    }
}

// In a window the reason is on screen until the window closes (here after --frames), and the exit
// code says the game could not run.
TEST_F(ProgramTest, AWindowWhoseTablesFailShowsWhyAndExitsNonZero) {
    if (!Program::hasWindowBackend()) GTEST_SKIP() << "this build has no window";
    // SDL's dummy drivers open a window and a sound device that exist only in memory, so the test
    // needs no display.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::string content = dir.File("content");
    // The text breaks off after the colon, so the table is not valid JSON.
    BrokenContent(content, "ItemData", "[{\"ID\": ");
    const std::string snapshot = dir.File("error.png");
    const int code = Run({"--frames", "3", "--snapshot", snapshot, "--data-dir", dir.File("data"), "--content", content,
                          "--window", "270x480"});
    EXPECT_EQ(code, Program::kExitFailed);
    EXPECT_TRUE(log.Contains("the game cannot start: the table \"Json/ItemData\""));
    EXPECT_TRUE(log.Contains("ran 3 frames")) << "the window stays open with the reason";
    // The snapshot shows that frames were still being drawn after the tables had failed.
    EXPECT_TRUE(FileSystem::Exists(snapshot));
}

}  // namespace
