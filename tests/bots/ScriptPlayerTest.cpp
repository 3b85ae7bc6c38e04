/*
 * Runs short text scripts against a probe scene in a play session and checks the verdict, the
 * printed steps, the exact failure messages and the simulated clock. Each script goes through one
 * helper that parses it and plays it with a new player, while the session stays the same for the
 * whole test. The log, the items in the bar and the clock therefore carry over from one script to
 * the next, and the order of the calls inside a test matters. Scripts meant to fail go through a
 * second helper that compares the whole message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "dialogue/DialogSystem.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/DataManager.h"
#include "tests/TempDir.h"
#include "tests/bots/ProbeSession.h"

namespace {

// The probe scene (tests/bots/content-probe) on a play session, and scripts played on it.
class ScriptPlayerTest : public ::testing::Test {
protected:
    // Empties both streams first, so `out` and `err` hold only the latest script's output. The
    // session is not reset, but line numbers in messages start at 1 again for each script.
    ScriptResult Play(const std::string& script) {
        out.str("");
        err.str("");
        ScriptPlayer player(session, out, err);
        // Must be set before playing: a failing script saves the screen under this base plus the
        // number of the failing line.
        player.SetFailureDumpBase(dumpBase);
        return player.Play(ScriptParser::Parse(script));
    }

    // Plays the script and expects it to fail with exactly `message`.
    void ExpectFailure(const std::string& script, const std::string& message) {
        // Names the script in any failed check below, which tells the rows apart when a loop calls
        // this helper.
        SCOPED_TRACE(script);
        const ScriptResult result = Play(script);
        EXPECT_FALSE(result.passed);
        // The whole text is compared, including the "line N: <step>: " prefix, so a change of
        // wording in the player shows up here.
        EXPECT_EQ(result.failure, message);
    }

    // Needs a launched session, because the bar is looked up in the running scene and used without
    // a null check.
    void AddToBar(std::initializer_list<int> items) {
        auto* bar = engine::Runtime::Current().FindObjectOfType<UIPlayerItemsListCtrl>();
        for (int item : items) bar->AddUIItem(item, nullptr, true, true);
        // The items are added outside any script, so two frames run here before a script looks at
        // the bar.
        session.StepFrames(2);
    }

    // Declared before `dumpBase` and `session`, which are both built from its path. Members are
    // destroyed in reverse order, so the session is gone before its folder object.
    TempDir data{"player"};
    const std::string dumpBase = data.path() + "-failure";
    PlaySession session{ProbeSessionOptions(data.path())};
    std::ostringstream out;
    std::ostringstream err;
};

// Pins the printed clock. Each time is the moment its step starts: the wait starts at 0.02 s, the
// tap 1.5 s later at 1.52 s, and the expect two frames after that at 1.55 s.
TEST_F(ScriptPlayerTest, PrintsEachStepWithTheSimulatedTimeAndASummary) {
    ASSERT_TRUE(session.launched()) << session.launchError();
    const ScriptResult result = Play("wait 1.5\n\n# a comment\ntap Door\nexpect log \"tapped Door\"\n");
    EXPECT_TRUE(result.passed) << result.failure;
    EXPECT_EQ(result.steps, 3);
    EXPECT_EQ(out.str(),
              "[    0.02 s] line 1: wait 1.5\n"
              "[    1.52 s] line 4: tap Door\n"
              "[    1.55 s] line 5: expect log \"tapped Door\"\n");
    EXPECT_EQ(err.str(), "");
    // Counts this script alone, without the 0.02 s already on the session's clock. The two frames
    // are what the tap takes.
    EXPECT_NEAR(result.simulatedSeconds, 1.5 + 2 * PlaySession::kFrameTime, 1e-9);
    // `rfind` with position 0 gives 0 only if the summary starts with this text. What follows the
    // last comma is not checked.
    EXPECT_EQ(ScriptPlayer::Summary(result).rfind("script passed: 3 steps, 1.53 s simulated, ", 0), 0u)
        << ScriptPlayer::Summary(result);
}

// Script coordinates have the screen's centre at 540 960 with y growing upwards, so Door is at 540
// 1360 and Basket at 840 1360. The second drag names only coordinates, yet it ends on Basket and
// must count as a drop there.
TEST_F(ScriptPlayerTest, TapsAndDragsGoThroughThePointer) {
    ASSERT_TRUE(session.launched());
    // Door's centre is 400 design pixels above the screen's centre; Basket is 300 right of it.
    const ScriptResult result = Play(
        "tap-at 540 1360\n"
        "expect log \"tapped Door\"\n"
        "tap Room2/Door\n"
        "expect log-matches \"^tapped Door$\"\n"
        "drag Crate to Basket\n"
        "expect log \"dropped Crate on Basket\"\n"
        "drag Crate to 840 1360 via 540 900 over 1\n"
        "expect log \"drag ended on Crate\"\n"
        "wait-frames 30\n"
        "back\n"
        "expect log \"back pressed\"\n");
    EXPECT_TRUE(result.passed) << result.failure;
    // Counts the drops by hand, because `expect log` is already satisfied by the first one and
    // could not show that the second drag dropped too. Each comparison adds 0 or 1.
    size_t drops = 0;
    for (const LogRecorder::Line& line : session.log().lines()) drops += line.text == "dropped Crate on Basket";
    EXPECT_EQ(drops, 2u);
    EXPECT_EQ(session.log().errorCount(), 0u);
}

// Covers the reasons an object may be out of reach: covered, inactive, transparent to the pointer,
// not found and faded out. Each must stop its script with the reason in the message.
TEST_F(ScriptPlayerTest, AStepOnAnObjectThePlayerCannotReachFails) {
    ASSERT_TRUE(session.launched());
    ExpectFailure("tap Vase", "line 1: tap Vase: expected 'Vase' to be hittable; found: covered by 'Canvas/Shelf'");
    ExpectFailure("wait 1\ntap Hidden", "line 2: tap Hidden: expected 'Hidden' to be hittable; found: inactive");
    ExpectFailure("tap Lever",
                  "line 1: tap Lever: expected 'Lever' to be hittable; found: a canvas group lets the pointer through "
                  "it (blocksRaycasts off)");
    // A name that matches nothing gets suggestions. Three objects are called Door, so each is
    // listed with its parent to tell them apart.
    ExpectFailure("tap Dor",
                  "line 1: tap Dor: expected 'Dor' to be hittable; found no object named 'Dor'; did you mean: "
                  "Canvas/Door, Room1/Door, Room2/Door");
    ExpectFailure("drag Vase to Basket",
                  "line 1: drag Vase to Basket: expected 'Vase' to be hittable; found: "
                  "covered by 'Canvas/Shelf'");
    // The two ends of a drag have different rules: the dragged object must be hittable, as with
    // Vase above, while the target only has to be visible.
    ExpectFailure("drag Crate to Ghost",
                  "line 1: drag Crate to Ghost: expected 'Ghost' to be visible, to drag onto; found: faded out "
                  "(canvas group alpha 0)");
    // The log spans the whole session, so these two checks cover all the scripts above.
    EXPECT_FALSE(session.log().Contains("tapped Vase"));
    // Crate itself can be dragged, so this line would appear if the player pressed it before
    // checking the target Ghost. The target has to be checked first.
    EXPECT_FALSE(session.log().Contains("drag began on Crate"));
}

TEST_F(ScriptPlayerTest, TheBarSteps) {
    ASSERT_TRUE(session.launched());
    // The empty-bar cases come first, because items added later stay in the bar for the rest of
    // the test.
    ExpectFailure("drag-item 12001 to Basket",
                  "line 1: drag-item 12001 to Basket: expected item 12001 in the bar; found: the bar is empty");
    ExpectFailure("tap-item 12001", "line 1: tap-item 12001: expected item 12001 in the bar; found: the bar is empty");
    // Nine items in a known order: 12001 takes place 1, 11006 place 2, and so on.
    AddToBar({12001, 11006, 12002, 12003, 12004, 12005, 12006, 12007, 12008});
    // Places in the bar count from 1 while paths into the record count from 0, so 11006 is at
    // place 2 but at /uiItems/1. The last step shows that an item dropped on Basket stays in the
    // bar, as all nine are still saved in order.
    const ScriptResult dragged = Play(
        "expect item 12001 at 1\n"
        "expect item 11006\n"
        "expect not item 99\n"
        "drag-item 12001 to Basket\n"
        "expect log \"dropped UIItem-12001 on Basket\"\n"
        "expect save PlayerItemsList /uiItems/1 11006\n"
        "expect save PlayerItemsList /uiItems \"[12001, 11006, 12002, 12003, 12004, 12005, 12006, 12007, 12008]\"\n");
    EXPECT_TRUE(dragged.passed) << dragged.failure;
    // The item is in the bar but at another place, so the message gives the place it has and the
    // bar's full contents.
    ExpectFailure("expect item 11006 at 1",
                  "line 1: expect item 11006 at 1: expected item 11006 in the bar at place 1; found: item 11006 is "
                  "at place 2 (the bar holds 12001, 11006, 12002, 12003, 12004, 12005, 12006, 12007, 12008)");

    // The swipe starts between two slots, where the bar itself takes the drag (a slot would be
    // dragged out of the bar instead).
    const size_t slotDrags = session.log().lines().size();
    // Taken before the swipe as the reference for the check below. The slot must exist, since both
    // the object and its screen point are dereferenced unchecked.
    const float before = GameProbe::ScreenPointOf(*GameProbe::BarSlotObject(12001))->x;
    const ScriptResult scrolled = Play("scroll-bar left 300\nwait 1");
    EXPECT_TRUE(scrolled.passed) << scrolled.failure;
    // A loose bound: the swipe is 300 long and the slot must end more than 100 further left, so
    // the exact resting place is left open.
    EXPECT_LT(GameProbe::ScreenPointOf(*GameProbe::BarSlotObject(12001))->x, before - 100);
    // Starts at the line count taken before the swipe, because the earlier `drag-item` step did
    // drag a slot and its log lines are still there.
    for (size_t i = slotDrags; i < session.log().lines().size(); ++i)
        EXPECT_EQ(session.log().lines()[i].text.find("drag began on UIItem"), std::string::npos);
}

// Checks both ends of a wait, the condition coming true and the timeout, by reading the session's
// clock, which runs on from one script to the next.
TEST_F(ScriptPlayerTest, WaitUntilRunsFramesUntilItHoldsOrTimesOut) {
    ASSERT_TRUE(session.launched());
    const ScriptResult rung = Play("wait-until active Bell timeout 3\nexpect log \"the bell rings\"");
    EXPECT_TRUE(rung.passed) << rung.failure;
    // The clock rings two seconds after the scene started: on the first frame at or past it.
    EXPECT_GE(session.simulatedSeconds(), 2.0);
    // The upper bound shows that the wait ended soon after the bell and did not run out its 3 s
    // timeout.
    EXPECT_LT(session.simulatedSeconds(), 2.1);
    ExpectFailure("wait-until active Hidden timeout 0.5",
                  "line 1: wait-until active Hidden timeout 0.5: expected 'Hidden' to be active within 0.5 s; found: "
                  "it is inactive");
    // The first script left the clock between 2.0 and 2.1 s and this wait adds its full 0.5 s,
    // which gives 2.5 to 2.6 s.
    EXPECT_GE(session.simulatedSeconds(), 2.5);
    EXPECT_LT(session.simulatedSeconds(), 2.6);
    // A negated wait runs until the condition stops holding. The text never leaves the screen, so
    // it times out and the message is worded for the absence.
    ExpectFailure("wait-until not text \"Welcome\" timeout 0.1",
                  "line 1: wait-until not text \"Welcome\" timeout 0.1: expected no text on screen containing "
                  "'Welcome' within 0.1 s; found: 'Welcome to the probe' is on screen");
}

// Sets up one known state, then checks every row of conditions against it, first those that must
// hold and then those that must fail.
TEST_F(ScriptPlayerTest, EachConditionHoldsAndFailsWithWhatItFound) {
    ASSERT_TRUE(session.launched());
    AddToBar({12001});
    auto& dialog = DialogSystem::Instance();
    // The dialogue's state is set by hand instead of playing a conversation: the flag, the current
    // row and the text object that the conditions read.
    dialog.isShowDialogUI = true;
    dialog.dialogueData = DataManager::FindDialogDataByID(1001);
    // Label stands in as the dialogue's text, so the dialogue conditions and the on-screen text
    // conditions both read 'Welcome to the probe'.
    dialog.dialogueContent = GameProbe::Find("Label")->GetComponent<engine::Text>();
    // The one error of this test. Both `expect errors` steps below depend on there being exactly
    // one.
    engine::Log::Error("the probe's own error");

    // A negated condition also holds for an object that does not exist, as with NoSuchThing. An
    // inactive object counts as drawn at alpha 0, as with Hidden.
    const ScriptResult holds = Play(
        "expect scene Probe\n"
        "expect not scene Other\n"
        "expect active Door\n"
        "expect not active Hidden\n"
        "expect not active NoSuchThing\n"
        "expect visible Label\n"
        "expect not visible Ghost\n"
        "expect hittable Door\n"
        "expect not hittable Vase\n"
        "expect position Door 540 1360\n"
        "expect not position Door 540 1300\n"
        "expect alpha Door 1\n"
        "expect alpha Ghost 0\n"
        "expect alpha Hidden 0\n"
        "expect not alpha Door 0.5\n"
        "expect text \"the probe\"\n"
        "expect not text \"Goodbye\"\n"
        "expect item 12001 at 1\n"
        "expect dialogue\n"
        "expect dialogue-line 1001\n"
        "expect dialogue-text \"Welcome\"\n"
        "expect save PlayerItemsList\n"
        "expect save PlayerItemsList /isShow false\n"
        "expect not save NoSuchRecord\n"
        "expect log \"own error\"\n"
        "expect log-matches \"probe.s own\"\n"
        "expect errors 1\n");
    EXPECT_TRUE(holds.passed) << holds.failure;

    struct Case {
        const char* line;
        const char* message;
    };
    // Each row is false in the state set up above, and its message states both what was expected
    // and what was found.
    const Case cases[] = {
        {"expect scene Other", "expected the scene to be 'Other'; found: the scene is 'Probe'"},
        {"expect not active Door", "expected 'Door' not to be active; found: it is active"},
        {"expect active Hidden", "expected 'Hidden' to be active; found: it is inactive"},
        {"expect visible Far", "expected 'Far' to be visible; found: off screen, at (5540, 960)"},
        {"expect not hittable Door", "expected 'Door' not to be hittable; found: it is hittable"},
        {"expect position Door 540 1300",
         "expected 'Door' to have its centre at 540 1300; found: its centre is at 540 1360"},
        {"expect alpha Clear 1", "expected 'Clear' to be drawn at alpha 1; found: it is drawn at alpha 0"},
        {"expect alpha Hidden 1", "expected 'Hidden' to be drawn at alpha 1; found: it is drawn at alpha 0 (inactive)"},
        {"expect alpha Locked 1", "expected 'Locked' to be drawn at alpha 1; found: it has no graphic"},
        {"expect hittable Vsae", "expected 'Vsae' to be hittable; found no object named 'Vsae'; did you mean: Vase"},
        {"expect text \"Goodbye\"",
         "expected a text on screen containing 'Goodbye'; found: the texts on screen are 'Welcome to the probe'"},
        {"expect item 11006", "expected item 11006 in the bar; found: the bar holds 12001"},
        {"expect not dialogue", "expected no dialogue to show; found: dialogue line 1001 shows"},
        {"expect dialogue-line 1002", "expected dialogue line 1002 on screen; found: dialogue line 1001 shows"},
        {"expect dialogue-text \"Hello\"",
         "expected the dialogue line to contain 'Hello'; found: the line reads 'Welcome to the probe'"},
        {"expect save Missing",
         "expected a record 'Missing' in the save folder; found: there is no file "
         "GameDatas/Missing"},
        {"expect save PlayerItemsList /uiItems/0 11006",
         "expected the record 'PlayerItemsList' to hold 11006 at /uiItems/0; found: the value at /uiItems/0 is "
         "12001"},
        {"expect save PlayerItemsList /uiItems/5 1",
         "expected the record 'PlayerItemsList' to hold 1 at /uiItems/5; found: the record has no value at "
         "/uiItems/5"},
        {"expect not log \"own error\"",
         "expected no log line containing 'own error'; found: the line 'the probe's own error'"},
        {"expect errors 0",
         "expected exactly 0 error lines so far; found: 1 error line, the last 'the probe's own "
         "error'"},
    };
    for (const Case& c : cases) ExpectFailure(c.line, "line 1: " + std::string(c.line) + ": " + c.message);
    // Only the start of this message is compared, because the number of log lines that follows is
    // not fixed by the test.
    const std::string unmatched = Play("expect log-matches \"^never\"").failure;
    EXPECT_EQ(unmatched.rfind("line 1: expect log-matches \"^never\": expected a log line matching '^never'; found: "
                              "none of the ",
                              0),
              0u)
        << unmatched;
    // Done last, since rows above need the dialogue showing. The row and the text stay set, so the
    // flag alone has to decide.
    dialog.isShowDialogUI = false;
    ExpectFailure("expect dialogue", "line 1: expect dialogue: expected a dialogue to show; found: no dialogue shows");
}

TEST_F(ScriptPlayerTest, AFailureSavesTheScreenBesideTheDataFolder) {
    ASSERT_TRUE(session.launched());
    const ScriptResult result = Play("wait 1\ntap Vase\ntap Door\n");
    EXPECT_FALSE(result.passed);
    // The failing step counts as played and the one after it does not: two of three.
    EXPECT_EQ(result.steps, 2);
    EXPECT_EQ(result.failedLine, 2);
    EXPECT_EQ(result.screenDump, dumpBase + "-line2.txt");
    // A missing dump reads as an empty text, so the check below fails with a message where
    // dereferencing the result would be undefined.
    const std::string screen = engine::FileSystem::ReadAllText(result.screenDump).value_or("");
    // The dump lies outside the data folder, so the test removes it itself, once its text has been
    // read.
    engine::FileSystem::Remove(result.screenDump);
    EXPECT_NE(screen.find("Vase: image [not hittable: covered by 'Canvas/Shelf']"), std::string::npos) << screen;
    EXPECT_EQ(err.str(), result.failure + "\nthe screen at the failure is saved in " + result.screenDump + "\n");
    // The step after the failing one never ran.
    EXPECT_FALSE(session.log().Contains("tapped Door"));
    EXPECT_EQ(out.str().find("line 3"), std::string::npos);
}

TEST_F(ScriptPlayerTest, TheAdvertSteps) {
    ASSERT_TRUE(session.launched());
    // Watching to the end must both give the reward and leave the panel inactive before the next
    // script opens it again.
    const ScriptResult watched = Play(
        "tap ShowAdvert\n"
        "advert watch\n"
        "expect log \"advert watched: reward\"\n"
        "expect not active AdvertPanel\n");
    EXPECT_TRUE(watched.passed) << watched.failure;
    // The advert lasts three seconds.
    EXPECT_GT(watched.simulatedSeconds, 3.0);
    // The open panel keeps the pointer from Door, and closing it gives Door back, so the same
    // condition is checked on both sides of the close.
    const ScriptResult closed = Play(
        "tap ShowAdvert\n"
        "expect not hittable Door\n"
        "advert close\n"
        "expect log \"advert closed early: no reward\"\n"
        "expect hittable Door\n");
    EXPECT_TRUE(closed.passed) << closed.failure;
    // Close may be pressed after one second.
    EXPECT_LT(closed.simulatedSeconds, 1.5);
    // No panel is open by now, so the step waits its full 10 s of simulated time before it fails.
    ExpectFailure("advert watch",
                  "line 1: advert watch: expected an advert panel; found: no advert panel showed "
                  "within 10 s");
}

TEST_F(ScriptPlayerTest, RestartAndFreshInstall) {
    ASSERT_TRUE(session.launched());
    AddToBar({12001});
    // The same record is read three times: it is there at first, survives `restart`, and is gone
    // after `fresh-install`. The scene is checked after each so the record is read in a running
    // game.
    const ScriptResult result = Play(
        "expect save PlayerItemsList /uiItems/0 12001\n"
        "restart\n"
        "expect scene Probe\n"
        "expect save PlayerItemsList /uiItems/0 12001\n"
        "fresh-install\n"
        "expect scene Probe\n"
        "expect not save PlayerItemsList\n"
        "expect errors 0\n");
    EXPECT_TRUE(result.passed) << result.failure;
}

}  // namespace
