/*
 * Starts headless runtimes with various options and environments and checks the folders, state and
 * build facts that Application reports. Most of Application's answers come from the runtime alive
 * at that moment, so the tests keep one in scope while they ask; the two functions that work out
 * the data folder are also called without one. The working directory and the environment belong to
 * the whole process, so a test that changes them must put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

TEST(Application, FoldersComeFromTheRuntimeOptions) {
    TempDir dir("app");
    RuntimeOptions options;
    options.persistentDataPath = dir.File("data/nested");
    options.contentRoot = dir.File("content");
    HeadlessRuntime rt(options);
    EXPECT_EQ(Application::persistentDataPath(), dir.File("data/nested"));
    EXPECT_TRUE(FileSystem::DirExists(dir.File("data/nested"))) << "created when the runtime starts";
    EXPECT_EQ(rt.runtime().prefs().filePath(), dir.File("data/nested/prefs.json"));
    EXPECT_EQ(Application::contentRoot(), dir.File("content"));
    EXPECT_EQ(Application::dataPath(), dir.File("content"));
    EXPECT_EQ(Application::streamingAssetsPath(), dir.File("content/StreamingAssets"));
}

TEST(Application, RelativeDataFolderIsMadeAbsolute) {
    TempDir dir("app");
    const std::string before = std::filesystem::current_path();
    // A relative folder is resolved against the working directory, so the move has to come before
    // the runtime starts.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    RuntimeOptions options;
    options.persistentDataPath = "./saves/";
    std::optional<HeadlessRuntime> rt(options);
    // The system reports the working directory with symbolic links resolved, hence the canonical
    // form of the temporary path. The leading "./" and the trailing slash of "./saves/" are both
    // gone from the result.
    EXPECT_EQ(Application::persistentDataPath(), std::filesystem::canonical(dir.path()).string() + "/saves");
    // The runtime sits in an optional so that it can end here, while the process is still in the
    // temporary directory.
    rt.reset();
    ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST(Application, WithoutAnyHomeTheDataFolderIsInTheWorkingDirectory) {
    TempDir dir("app");
    const std::string before = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    LogCapture log;
    const std::string path = Application::ResolvePersistentDataPath("");
    // The process moves back right after the call and before the checks, which work from anywhere
    // because the resolved path is absolute.
    ASSERT_EQ(chdir(before.c_str()), 0);
    EXPECT_EQ(path, std::filesystem::canonical(dir.path()).string() + "/escape-data");
    EXPECT_TRUE(FileSystem::DirExists(path));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(Application, DefaultDataFolderFollowsXdgThenHome) {
    // XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME with "/.local/share"
    // is used, and "escape" is appended to either. A null here means the variable is not set,
    // which is a different case from an empty value. With neither variable the result is empty,
    // and ResolvePersistentDataPath then turns to the working directory.
    struct Case {
        const char* label;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"xdg wins", "/xdg/data", "/home/player", "/xdg/data/escape"},
        {"home without xdg", nullptr, "/home/player", "/home/player/.local/share/escape"},
        {"relative xdg is ignored", "relative/data", "/home/player", "/home/player/.local/share/escape"},
        {"empty xdg is ignored", "", "/home/player", "/home/player/.local/share/escape"},
        {"neither", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Application::DefaultPersistentDataPath(), c.expected);
    }
}

TEST(Application, RuntimeWithoutADataFolderUsesAndCreatesTheDefaultOne) {
    TempDir dir("app");
    ScopedEnv xdg("XDG_DATA_HOME", dir.File("share").c_str());
    HeadlessRuntime rt;
    EXPECT_EQ(rt.runtime().options().persistentDataPath, dir.File("share/escape"));
    EXPECT_EQ(Application::persistentDataPath(), dir.File("share/escape"));
    EXPECT_TRUE(FileSystem::DirExists(dir.File("share/escape")));
}

TEST(Application, DataFolderThatCannotBeCreatedIsReportedAndKept) {
    TempDir dir("app");
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // permissions the process has.
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("file"), "x"));
    LogCapture log;
    RuntimeOptions options;
    options.persistentDataPath = dir.File("file/data");
    HeadlessRuntime rt(options);
    EXPECT_EQ(Application::persistentDataPath(), dir.File("file/data")) << "writes fail there, visibly";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(dir.File("file/data")));
}

TEST(Application, QuitAsksThePlatform) {
    TempDir dir("app");
    RuntimeOptions options;
    options.persistentDataPath = dir.path();
    HeadlessRuntime rt(options);
    EXPECT_FALSE(rt.platform().quitRequested());
    // Quit leaves a request with the platform and returns; the runtime is still alive for the next
    // check.
    Application::Quit();
    EXPECT_TRUE(rt.platform().quitRequested());
}

TEST(Application, IsPlayingWhileARuntimeRuns) {
    EXPECT_FALSE(Application::isPlaying());
    // Without a runtime there is no data folder to report, so the getter throws instead of
    // returning an empty path.
    EXPECT_THROW(Application::persistentDataPath(), NullReferenceError);
    {
        TempDir dir("app");
        RuntimeOptions options;
        options.persistentDataPath = dir.path();
        HeadlessRuntime rt(options);
        EXPECT_TRUE(Application::isPlaying());
    }
    EXPECT_FALSE(Application::isPlaying());
}

TEST(Application, BuildFacts) {
    // The expected value comes from a macro set for the test build, so the same check holds for
    // development and other builds.
    EXPECT_EQ(Application::isDevelopmentBuild(), ESCAPE_TEST_DEVELOPMENT_BUILD != 0);
    EXPECT_EQ(Application::platformName(), "Linux");
}

}  // namespace
