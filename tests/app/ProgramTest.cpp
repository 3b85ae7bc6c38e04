#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "tests/TempDir.h"

using engine::FileSystem;
using engine::LogCapture;

namespace {

class ProgramTest : public ::testing::Test {
protected:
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

TEST_F(ProgramTest, WithoutAWindowBackendItDescribesTheGame) {
    EXPECT_EQ(Run({}), Program::kExitOk);
    EXPECT_NE(out.str().find("escape adventure"), std::string::npos);
    EXPECT_NE(out.str().find("--headless"), std::string::npos);
}

TEST_F(ProgramTest, BadArgumentsExitWithTwoAndSayWhy) {
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("file"), "x"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "-5"}, "--frames needs"},
        {{"--unknown"}, "unknown option"},
        {{"--content", dir.File("missing")}, "--content: no directory '" + dir.File("missing") + "'"},
        {{"--headless", "--data-dir", dir.File("file/data")}, "cannot use the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), Program::kExitBadArguments);
        EXPECT_NE(err.str().find("escape: " + c.message), std::string::npos) << err.str();
    }
}

TEST_F(ProgramTest, HeadlessRunStepsTheFramesAndExits) {
    const std::string data = dir.File("data/escape");
    const int code = Run({"--headless", "--frames", "30", "--seed", "42", "--data-dir", data, "--content", dir.path()});
    EXPECT_EQ(code, Program::kExitOk);
    EXPECT_TRUE(FileSystem::DirExists(data));
    EXPECT_TRUE(log.Contains("seed 42"));
    EXPECT_TRUE(log.Contains("ran 30 frames (0.50 s of game time)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
