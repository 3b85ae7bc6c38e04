/*
 * Runs the program's --script command in process and checks the three things a caller sees: the
 * exit code, the text on the two output streams and the files left behind. Each test writes a
 * short script, passes it to Run with the arguments of a real command line, and then reads out and
 * err. A script that cannot be read or parsed gives the bad-argument code, while a game that does
 * not start or a step that fails gives the failed code. The later tests play in a window, using
 * SDL drivers that need no screen, and look at the pictures saved there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"
#include "tests/bots/ProbeComponents.h"

namespace {

// Given as --content by the tests that need the Probe scene or its Door; the Boot.play test goes
// without it and plays the program's own content.
const std::string kProbeContent = std::string(ESCAPE_SOURCE_DIR) + "/tests/bots/content-probe";

// escape --script, run in process as the program runs it.
class ScriptCommandTest : public ::testing::Test {
protected:
    // Clears both streams first, so a test may call Run several times and compare err with an
    // exact text. The log is not cleared and goes on from one call to the next. The probe
    // components are registered before the program loads content that may name them.
    int Run(const std::vector<std::string>& args) {
        RegisterProbeComponents();
        out.str("");
        err.str("");
        return Program::Run(args, out, err, &log);
    }

    // Uses one file name for each call, so a second script in the same test replaces the first.
    // The stream is a temporary that closes at the end of its statement, which puts the text on
    // disk before the path is returned.
    std::string Script(const std::string& text) const {
        const std::string path = dir.File("test.play");
        std::ofstream(path) << text;
        return path;
    }

    // The data folder named after "data in" on the first output line.
    std::string DataFolderOf(const std::string& output) const {
        // The marker is 9 characters long including its quote, so the path begins at start + 9.
        // For `data in "/tmp/a"` start is 0 and the closing quote is at 15, which gives a length
        // of 15 - 9 = 6. Without the marker the result is empty, and callers assert on that.
        const size_t start = output.find("data in \"");
        if (start == std::string::npos) return {};
        const size_t end = output.find('"', start + 9);
        return output.substr(start + 9, end - start - 9);
    }

    TempDir dir{"script-command"};
    std::ostringstream out;
    std::ostringstream err;
    engine::LogCapture log;
};

TEST_F(ScriptCommandTest, APassingScriptExitsZeroWithASummaryAndLeavesNoFolder) {
    // No --data-dir is given, so the program makes a temporary folder itself; the test learns its
    // name from the output.
    const int code = Run({"--script", std::string(ESCAPE_SOURCE_DIR) + "/content/Scenes/Boot.play", "--headless"});
    EXPECT_EQ(code, Program::kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find("[    5.02 s] line 5: expect scene Boot\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("script passed: 5 steps, 5.00 s simulated, "), std::string::npos) << out.str();
    const std::string data = DataFolderOf(out.str());
    ASSERT_FALSE(data.empty()) << out.str();
    EXPECT_NE(data.find("escape-script-"), std::string::npos);
    // Its own temporary folder, gone with the passed run.
    EXPECT_FALSE(engine::FileSystem::DirExists(data));
}

TEST_F(ScriptCommandTest, AFailingStepExitsOneAndSavesTheScreenBesideTheDataFolder) {
    // A folder named by the caller stays after the run, and the screen is saved under the same
    // path with a suffix, so it lies beside the folder.
    const std::string data = dir.File("data");
    const int code = Run({"--script", Script("wait 1\nexpect scene Nowhere\ntap Door\n"), "--content", kProbeContent,
                          "--headless", "--data-dir", data});
    EXPECT_EQ(code, Program::kExitFailed);
    EXPECT_NE(err.str().find("line 2: expect scene Nowhere: expected the scene to be 'Nowhere'; found: the scene is "
                             "'Probe'\n"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("the screen at the failure is saved in " + data + "-failure-line2.txt"), std::string::npos)
        << err.str();
    EXPECT_TRUE(engine::FileSystem::Exists(data + "-failure-line2.txt"));
    EXPECT_EQ(out.str().find("line 3"), std::string::npos);
    EXPECT_EQ(out.str().find("script passed"), std::string::npos);
    EXPECT_TRUE(engine::FileSystem::DirExists(data));
}

TEST_F(ScriptCommandTest, AFailedRunKeepsItsOwnFolderAndSaysWhere) {
    const int code = Run({"--script", Script("expect text \"nothing\""), "--content", kProbeContent, "--headless"});
    EXPECT_EQ(code, Program::kExitFailed);
    const std::string data = DataFolderOf(out.str());
    // Stops the test here if no folder was named, so the clean-up below does not work on an empty
    // path.
    ASSERT_FALSE(data.empty()) << out.str();
    EXPECT_NE(err.str().find("escape: the data folder is kept: " + data), std::string::npos) << err.str();
    EXPECT_TRUE(engine::FileSystem::DirExists(data));
    EXPECT_TRUE(engine::FileSystem::Exists(data + "-failure-line1.txt"));
    // The program made this folder outside the fixture's TempDir and keeps it after a failure, so
    // the test has to remove it and the saved screen.
    std::filesystem::remove_all(data);
    std::filesystem::remove(data + "-failure-line1.txt");
}

TEST_F(ScriptCommandTest, AScriptThatCannotBeReadIsABadArgument) {
    EXPECT_EQ(Run({"--script", dir.File("missing.play"), "--headless"}), Program::kExitBadArguments);
    // The end of the message is the system's own text for a missing file. The exact comparison
    // also shows that nothing else went to err.
    EXPECT_EQ(err.str(),
              "escape: --script " + dir.File("missing.play") + ": cannot read the file: No such file or directory\n");
    // The first line is valid and the second lacks its object. The whole script is parsed before
    // the game starts, so this is a bad argument and not a failed step.
    const std::string bad = Script("wait 1\ntap\n");
    EXPECT_EQ(Run({"--script", bad, "--headless"}), Program::kExitBadArguments);
    EXPECT_EQ(err.str(), "escape: --script " + bad + ": line 2: tap needs an object name or path\n");
    EXPECT_EQ(Run({"--script"}), Program::kExitBadArguments);
    EXPECT_NE(err.str().find("--script needs a script file"), std::string::npos) << err.str();
}

TEST_F(ScriptCommandTest, AGameThatDoesNotStartFails) {
    // The script itself is fine and only --scene is wrong, which is found at launch; hence the
    // failed code, not the one for bad arguments.
    const int code = Run({"--script", Script("wait 1"), "--content", kProbeContent, "--headless", "--scene", "Attic",
                          "--data-dir", dir.File("data")});
    EXPECT_EQ(code, Program::kExitFailed);
    EXPECT_NE(err.str().find("escape: the game did not start: cannot start in the scene \"Attic\""), std::string::npos)
        << err.str();
}

TEST_F(ScriptCommandTest, WithoutADisplayAWindowedRunSaysSo) {
    // SDL takes its video driver from this variable and fails on a name it does not know, so the
    // test behaves the same on a machine that has a display.
    ScopedEnv driver{"SDL_VIDEODRIVER", "no-such-display"};
    const int code = Run({"--script", Script("wait 1"), "--content", kProbeContent, "--data-dir", dir.File("data")});
    if (!Program::hasWindowBackend()) {
        // Without the backend the script cannot play in a window, and the program says to run it headless.
        EXPECT_EQ(code, Program::kExitFailed);
        EXPECT_NE(err.str().find("this build has no window; run it with --headless"), std::string::npos) << err.str();
        return;
    }
    EXPECT_EQ(code, Program::kExitFailed);
    EXPECT_NE(err.str().find("escape: the game did not start: no display to open a window on"), std::string::npos)
        << err.str();
}

TEST_F(ScriptCommandTest, InAWindowTheSameScriptPlaysAndAFailureSavesAPicture) {
    if (!Program::hasWindowBackend()) GTEST_SKIP() << "a build without the window backend";
    // SDL's dummy drivers open no real window or sound device and the software renderer needs no
    // graphics card, so the windowed path can run on a build machine.
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    const std::string data = dir.File("data");
    // Frames are paced to real time here: a short script.
    const int code = Run({"--script", Script("wait 0.2\ntap Door\nexpect log \"tapped Door\"\nexpect scene Nowhere\n"),
                          "--content", kProbeContent, "--data-dir", data, "--window", "270x480"});
    EXPECT_EQ(code, Program::kExitFailed) << err.str();
    // The wait of 0.2 s is 12 frames at 60 a second; with the launch frame that is 13 / 60 = 0.217
    // s, printed as 0.22.
    EXPECT_NE(out.str().find("[    0.22 s] line 2: tap Door"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("line 4: expect scene Nowhere: expected the scene to be 'Nowhere'"), std::string::npos)
        << err.str();
    // A windowed run saves a real picture, so the extension is .png where a headless run writes
    // .txt.
    EXPECT_NE(err.str().find("the screen at the failure is saved in " + data + "-failure-line4.png"), std::string::npos)
        << err.str();
    const std::optional<std::string> picture = engine::FileSystem::ReadAllText(data + "-failure-line4.png");
    ASSERT_TRUE(picture);
    // A PNG file starts with one non-text byte and then the letters "PNG", so the comparison
    // begins at index 1.
    EXPECT_EQ(picture->substr(1, 3), "PNG");
}

TEST_F(ScriptCommandTest, InAWindowAPassedScriptSavesItsLastFrameWhereSnapshotSays) {
    if (!Program::hasWindowBackend()) GTEST_SKIP() << "a build without the window backend";
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    // Unlike the picture of a failure, this one is written after a passed run and exactly at the
    // path given.
    const std::string snapshot = dir.File("door.png");
    const int code = Run({"--script", Script("wait 0.1\nexpect scene Probe\n"), "--content", kProbeContent,
                          "--data-dir", dir.File("data"), "--window", "270x480", "--snapshot", snapshot});
    EXPECT_EQ(code, Program::kExitOk) << err.str();
    EXPECT_NE(out.str().find("escape: the last frame is saved in " + snapshot), std::string::npos) << out.str();
    const std::optional<std::string> picture = engine::FileSystem::ReadAllText(snapshot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->substr(1, 3), "PNG");
}

TEST_F(ScriptCommandTest, ASnapshotNeedsAWindow) {
    const int code = Run({"--script", Script("wait 0.1"), "--content", kProbeContent, "--headless", "--snapshot",
                          dir.File("frame.png")});
    EXPECT_EQ(code, Program::kExitBadArguments);
    EXPECT_NE(err.str().find("it cannot go with --headless"), std::string::npos) << err.str();
    // The arguments are refused before anything is played, so no file may appear.
    EXPECT_FALSE(engine::FileSystem::Exists(dir.File("frame.png")));
}

}  // namespace
