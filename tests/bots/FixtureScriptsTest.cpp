/*
 * Checks how scripted play reports failure, using scripts that are meant to fail. Play runs a list
 * of steps in a new session and hands back the result with the text printed on both streams. One
 * test compares the reports of two handwritten scripts word for word. The other lets the monkey
 * find a fault, shrinks its input, writes it out as a script, and expects the parsed script to
 * fail on that same fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bots/Monkey.h"
#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "tests/TempDir.h"
#include "tests/bots/fixture/FixtureComponentSettings.h"

namespace {

// The fixture chapter's own scripts are played with every content script (ContentScripts); these
// are the ones that fail on purpose, kept out of it.
const std::string kFixture = ESCAPE_SOURCE_DIR "/tests/bots/content";
// ContentScripts searches only test folders whose names begin with "content", so these scripts
// stay out of its list.
const std::string kScripts = ESCAPE_SOURCE_DIR "/tests/bots/scripts";

struct Played {
    ScriptResult result;
    std::string out;
    std::string err;
};

// Every call has its own data folder, so one play leaves nothing for the next. An empty scene name
// is passed on as it is.
Played Play(const std::vector<ScriptStep>& steps, const std::string& content, const std::string& scene = "") {
    RegisterFixtureComponentSettings();
    TempDir data;
    PlaySessionOptions options;
    options.dataDir = data.path();
    options.contentDir = content;
    options.seed = 5;
    options.startScene = scene;
    PlaySession session(options);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(session.launched()) << session.launchError();
    std::ostringstream out;
    std::ostringstream err;
    ScriptPlayer player(session, out, err);
    Played played{player.Play(steps), "", ""};
    played.out = out.str();
    played.err = err.str();
    return played;
}

TEST(FixtureScripts, AScriptThatFailsSaysWhereWhatWasExpectedAndWhatWasFound) {
    struct Case {
        std::string script;
        int line;
        std::string failure;
    };
    // The failure texts are compared whole, so a change of wording in the player must be made here
    // too. "Lanp" is misspelt on purpose to draw the suggestion "Lamp".
    const std::vector<Case> cases = {
        {"Fails.play", 4,
         "line 4: tap Lanp: expected 'Lanp' to be hittable; found no object named 'Lanp'; did you mean: Lamp"},
        {"FailsWaiting.play", 3,
         "line 3: wait-until active Door/Open timeout 2: expected 'Door/Open' to be active within 2 s; found: it "
         "is inactive"},
    };
    for (const Case& c : cases) {
        const Played played = Play(ScriptParser::ParseFile(kScripts + "/" + c.script), kFixture);
        EXPECT_FALSE(played.result.passed) << c.script;
        EXPECT_EQ(played.result.failedLine, c.line) << c.script;
        EXPECT_EQ(played.result.failure, c.failure) << c.script;
        EXPECT_NE(played.err.find(c.failure), std::string::npos) << played.err;
    }
}

// The random player's reproduction, replayed by the scripted player, fails where the random player
// found the fault.
TEST(FixtureScripts, TheMonkeysShrunkReproductionReplaysToTheSameFailure) {
    RegisterFixtureComponentSettings();
    const std::string faults = ESCAPE_SOURCE_DIR "/tests/bots/content-faults";
    TempDir data;
    Monkey::Options options;
    options.frames = 5000;
    options.seed = 3;
    options.session.contentDir = faults;
    options.session.dataDir = data.path();
    options.session.seed = 3;
    options.session.startScene = "BrokenButton";
    Monkey monkey(options);
    const Monkey::Run run = monkey.Play();
    // Stops here without a fault, as there would be nothing to shrink.
    ASSERT_TRUE(run.failed());
    const std::string script = monkey.ToScript(monkey.Shrink(run), run.fault);

    const std::vector<ScriptStep> steps = ScriptParser::Parse(script);
    // The scene is named again because Play opens its own session, which takes nothing over from
    // the monkey's.
    const Played played = Play(steps, faults, "BrokenButton");
    EXPECT_FALSE(played.result.passed) << script;
    // The script ends with the check for the fault. A failure on an earlier line would mean the
    // input itself could not be replayed.
    EXPECT_EQ(played.result.failedLine, steps.back().line) << played.result.failure << "\n" << script;
    EXPECT_NE(played.result.failure.find("'Faulty' broke on tap 3"), std::string::npos) << played.result.failure;
}

}  // namespace
