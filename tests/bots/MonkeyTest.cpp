/*
 * Tests the random player, both directly and through the --monkey command. Sound scenes must
 * survive a run without a fault, while the scenes in content-faults each provoke a known one. A
 * found fault goes through the whole chain: Play records the actions, Shrink cuts them down,
 * Replay repeats them and ToScript writes them as a script. This rests on the seed, since the same
 * seed must give the same input, and on an empty data folder for each run and replay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Program.h"
#include "bots/Monkey.h"
#include "engine/core/FileSystem.h"
#include "engine/core/JsonReader.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"
#include "tests/bots/fixture/FixtureComponentSettings.h"

namespace {

const std::string kShipped = ESCAPE_SOURCE_DIR "/content";
const std::string kFixture = ESCAPE_SOURCE_DIR "/tests/bots/content";
const std::string kFaults = ESCAPE_SOURCE_DIR "/tests/bots/content-faults";

// One seed serves both the monkey's choices and the game session, so a single number repeats a
// run. Errors listed in the content folder's ExpectedLog.txt are read in as well; a folder without
// that file expects none.
Monkey::Options OptionsFor(const std::string& content, const std::string& scene, const std::string& dataDir, int frames,
                           uint32_t seed) {
    RegisterFixtureComponentSettings();
    Monkey::Options options;
    options.frames = frames;
    options.seed = seed;
    options.session.contentDir = content;
    options.session.dataDir = dataDir;
    options.session.seed = seed;
    options.session.startScene = scene;
    std::string error;
    EXPECT_TRUE(Monkey::ReadExpectedLog(content, options.expectedErrors, &error)) << error;
    return options;
}

// The scenes of a content folder's build, as (content folder, scene) cases.
std::vector<std::tuple<std::string, std::string>> ScenesOf(const std::string& content) {
    std::vector<std::tuple<std::string, std::string>> cases;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(content + "/Scenes/BuildSettings.json");
    std::string error;
    const std::optional<nlohmann::json> settings = text ? engine::JsonReader::Parse(*text, &error) : std::nullopt;
    // A missing or unreadable scene list gives no cases.
    if (!settings) return cases;
    for (const nlohmann::json& scene : (*settings)["scenes"]) cases.emplace_back(content, scene["name"]);
    return cases;
}

// The content-faults folder is left out, as its scenes break on purpose.
std::vector<std::tuple<std::string, std::string>> EveryScene() {
    std::vector<std::tuple<std::string, std::string>> cases = ScenesOf(kShipped);
    for (auto& entry : ScenesOf(kFixture)) cases.push_back(entry);
    return cases;
}

class MonkeyOnEveryScene : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(MonkeyOnEveryScene, FindsNoFault) {
    const auto& [content, scene] = GetParam();
    TempDir data;
    Monkey monkey(OptionsFor(content, scene, data.path(), 900, 11));
    const Monkey::Run run = monkey.Play();
    // The message is built only on failure. It prints the full input, not a shrunk one, so the run
    // can be repeated from the test's output.
    EXPECT_FALSE(run.failed()) << run.fault.message << "\n" << monkey.ToScript(run.actions, run.fault);
    // Guards against a run that ends early without reporting a fault. It may run past 900, so the
    // count is not compared exactly.
    EXPECT_GE(run.frames, 900);
}

// The prefix keeps scenes with the same name in both folders apart, since test names must be
// unique. Scene names go in unchanged and so may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, MonkeyOnEveryScene, ::testing::ValuesIn(EveryScene()), [](const auto& info) {
    const std::string folder = std::get<0>(info.param) == kShipped ? "Shipped" : "Fixture";
    return folder + "_" + std::get<1>(info.param);
});

TEST(Monkey, FindsAnErrorLineAndShrinksItsInputToTheThreeTapsThatCauseIt) {
    TempDir data;
    Monkey monkey(OptionsFor(kFaults, "BrokenButton", data.path(), 5000, 3));
    const Monkey::Run run = monkey.Play();
    ASSERT_TRUE(run.failed());
    EXPECT_EQ(run.fault.kind, Monkey::Fault::Kind::UnexpectedError);
    EXPECT_NE(run.fault.message.find("'Faulty' broke on tap 3"), std::string::npos) << run.fault.message;

    const std::vector<MonkeyAction> shortest = monkey.Shrink(run);
    // The fault comes on the third tap of "Faulty", so no shorter list can cause it and every
    // other action must have been cut.
    ASSERT_EQ(shortest.size(), 3u) << monkey.ToScript(shortest, run.fault);
    for (const MonkeyAction& action : shortest) {
        EXPECT_EQ(action.kind, MonkeyAction::Kind::TapAt);
        EXPECT_NE(action.object.find("Faulty"), std::string::npos) << action.ToScriptLine();
    }
    // A folder of its own, so the replay starts without anything the first run saved.
    TempDir again;
    const Monkey::Run replay = monkey.Replay(shortest, again.path());
    EXPECT_TRUE(replay.fault.SameAs(run.fault)) << replay.fault.message;

    const std::string script = monkey.ToScript(shortest, run.fault);
    // The script carries the seed and ends up checking for the very message that was found, so it
    // fails for as long as the fault is there.
    EXPECT_NE(script.find("seed 3"), std::string::npos) << script;
    EXPECT_NE(script.find("expect not log \"'Faulty' broke on tap 3\""), std::string::npos) << script;
}

TEST(Monkey, FindsAScreenThatStopsAnswering) {
    TempDir data;
    Monkey monkey(OptionsFor(kFaults, "Freeze", data.path(), 5000, 5));
    const Monkey::Run run = monkey.Play();
    ASSERT_TRUE(run.failed());
    EXPECT_EQ(run.fault.kind, Monkey::Fault::Kind::StoppedAnswering) << run.fault.message;

    const std::vector<MonkeyAction> shortest = monkey.Shrink(run);
    // Unlike the broken button, this fault is not held to an exact length. The list must only get
    // shorter and keep exactly two taps on "Faulty"; other actions may remain.
    EXPECT_LT(shortest.size(), run.actions.size());
    int tapsOnFaulty = 0;
    for (const MonkeyAction& action : shortest)
        if (action.kind == MonkeyAction::Kind::TapAt && action.object.find("Faulty") != std::string::npos)
            ++tapsOnFaulty;
    EXPECT_EQ(tapsOnFaulty, 2) << monkey.ToScript(shortest, run.fault);
    TempDir again;
    EXPECT_TRUE(monkey.Replay(shortest, again.path()).fault.SameAs(run.fault));
}

TEST(Monkey, AnErrorTheContentExpectsIsNoFault) {
    TempDir data;
    // Same scene, seed and number of frames as the command test below that ends in a fault, so the
    // added pattern is what makes this run pass.
    Monkey::Options options = OptionsFor(kFaults, "BrokenButton", data.path(), 3000, 3);
    options.expectedErrors.emplace_back("'Faulty' broke on tap \\d+");
    const Monkey::Run run = Monkey(options).Play();
    EXPECT_FALSE(run.failed()) << run.fault.message;
}

TEST(Monkey, ASaveFileThatDoesNotParseIsAFault) {
    TempDir data;
    // The save is put in place before the session starts. Its JSON breaks off in the middle of
    // "true", and the fault must name the file.
    engine::FileSystem::CreateDir(data.path() + "/GameDatas");
    engine::FileSystem::WriteAllText(data.path() + "/GameDatas/Notes", "{\"page\": tr");
    Monkey monkey(OptionsFor(kFaults, "Idle", data.path(), 300, 1));
    const Monkey::Run run = monkey.Play();
    ASSERT_TRUE(run.failed());
    EXPECT_EQ(run.fault.kind, Monkey::Fault::Kind::BrokenSave);
    EXPECT_NE(run.fault.message.find("GameDatas/Notes"), std::string::npos) << run.fault.message;
}

TEST(Monkey, TheSameSeedPlaysTheSameInput) {
    // Two folders, so the second run cannot pick up what the first one saved.
    TempDir first;
    TempDir second;
    Monkey one(OptionsFor(kFixture, "", first.path(), 1500, 42));
    Monkey two(OptionsFor(kFixture, "", second.path(), 1500, 42));
    const Monkey::Run a = one.Play();
    const Monkey::Run b = two.Play();
    // Comparing the scripts compares every action at once, along with the fault if there is one.
    EXPECT_EQ(one.ToScript(a.actions, a.fault), two.ToScript(b.actions, b.fault));
    // Two runs that did almost nothing would also be equal, so a minimum of input is required.
    EXPECT_GT(a.actions.size(), 20u);
}

TEST(Monkey, ReadsTheErrorsTheContentExpects) {
    struct Case {
        std::string file;
        bool ok;
        size_t patterns;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"# comments and blank lines\n\nbroke on tap \\d+\r\n^Missing", true, 2, ""},
        {"fine\n(unclosed", false, 0, "ExpectedLog.txt:2: not a regular expression"},
    };
    for (const Case& c : cases) {
        TempDir content;
        engine::FileSystem::WriteAllText(content.path() + "/ExpectedLog.txt", c.file);
        std::vector<std::regex> patterns;
        std::string error;
        EXPECT_EQ(Monkey::ReadExpectedLog(content.path(), patterns, &error), c.ok) << c.file;
        if (c.ok) {
            EXPECT_EQ(patterns.size(), c.patterns);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // A missing file is not an error; it is the same as an empty list.
    TempDir none;
    std::vector<std::regex> patterns;
    std::string error;
    EXPECT_TRUE(Monkey::ReadExpectedLog(none.path(), patterns, &error)) << "no file: nothing expected";
    EXPECT_TRUE(patterns.empty());
}

TEST(MonkeyCommand, PrintsTheSeedAndAPassingRunExitsZero) {
    RegisterFixtureComponentSettings();
    TempDir data;
    std::ostringstream out;
    std::ostringstream err;
    const int code =
        Program::Run({"--monkey", "600", "--seed", "8", "--headless", "--content", kFixture, "--data-dir", data.path()},
                     out, err, nullptr);
    EXPECT_EQ(code, Program::kExitOk) << out.str() << err.str();
    // The seed is printed even when the run passes, so any run can be repeated.
    EXPECT_NE(out.str().find("monkey: seed 8 (--seed 8 repeats it), 600 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("monkey passed: "), std::string::npos) << out.str();
}

// No --data-dir is given, so a data folder made by the run would land in the temporary folder.
// TMPDIR points to an empty one for the length of the test, and it must still be empty at the end:
// the bad pattern has to be noticed before a folder is made.
TEST(MonkeyCommand, AnUnreadableExpectedLogIsABadArgumentAndLeavesNoFolderBehind) {
    TempDir content;
    engine::FileSystem::WriteAllText(content.path() + "/ExpectedLog.txt", "(unclosed");
    TempDir temporary;
    // Set after both TempDirs exist, so neither of them is created inside the folder being
    // watched.
    ScopedEnv tmpdir{"TMPDIR", temporary.path().c_str()};
    std::ostringstream out;
    std::ostringstream err;
    const int code = Program::Run({"--monkey", "60", "--headless", "--content", content.path()}, out, err, nullptr);
    EXPECT_EQ(code, Program::kExitBadArguments) << out.str() << err.str();
    EXPECT_NE(err.str().find("ExpectedLog.txt:1: not a regular expression"), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "the run made a data folder it did not use";
}

TEST(MonkeyCommand, AFaultExitsOneAndWritesItsReproductionBesideTheDataFolder) {
    RegisterFixtureComponentSettings();
    TempDir data;
    std::ostringstream out;
    std::ostringstream err;
    const int code = Program::Run({"--monkey", "3000", "--seed", "3", "--headless", "--content", kFaults, "--scene",
                                   "BrokenButton", "--data-dir", data.path()},
                                  out, err, nullptr);
    EXPECT_EQ(code, Program::kExitFailed) << out.str() << err.str();
    // The command shrinks the fault to the same three taps as the direct test with this scene and
    // seed.
    EXPECT_NE(out.str().find("the shortest input list found that reproduces it (3 steps)"), std::string::npos)
        << out.str();
    // The name is the data folder's path with an ending added, so the file lies next to the folder
    // and not in it.
    const std::optional<std::string> script = engine::FileSystem::ReadAllText(data.path() + ".monkey.play");
    ASSERT_TRUE(script) << out.str();
    EXPECT_NE(out.str().find(*script), std::string::npos) << "the file holds the script printed";
    // The script names the scene and seed it needs, so it can be replayed without the output of
    // the run.
    EXPECT_NE(script->find("--scene BrokenButton --seed 3"), std::string::npos) << *script;
    // Removed by hand, because it lies outside the folder that TempDir looks after.
    engine::FileSystem::Remove(data.path() + ".monkey.play");
}

}  // namespace
