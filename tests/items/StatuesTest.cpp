/*
 * Taps a pair of statues and checks which conversation line starts, which counter moves and what
 * is saved. The counts live in two places: the chapter's record, which goes to disk, and the
 * static counters ALLCount and OKCount, which outlive a session in the same process. Tests
 * therefore set or reset the static ones themselves wherever a leftover value could decide the
 * outcome. StatueSession handles tapping and closing conversations, and StatuesTest adds access to
 * the fixture's chapter and its saved record. The last test runs on content without that chapter,
 * where the statues have nowhere to keep a count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "dialogue/DialogSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/LeftPeople.h"
#include "items/RightPeople.h"
#include "persistence/SaveSystem.h"
#include "puzzles/Chapter1/StatueDialogue/StatueDialogue.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/dialogue/DialogueFixtureComponents.h"
#include "tests/items/StatueFixtureComponents.h"

namespace {

// A play session on one of the items fixtures, tapped through the pointer path.
class StatueSession {
public:
    StatueSession(const std::string& folder, uint32_t seed) : session(Options(data, folder, seed)) {}

    static PlaySessionOptions Options(const TempDir& data, const std::string& folder, uint32_t seed) {
        RegisterDialogueFixtureComponents();
        RegisterStatueFixtureComponents();
        PlaySessionOptions options = TestContentOptions(data.path(), "items/" + folder);
        // The seed makes the random choice between the closing lines repeatable from run to run.
        options.seed = seed;
        return options;
    }

    static DialogSystem& dialog() { return DialogSystem::Instance(); }
    // The line on screen, 0 when no conversation is showing.
    static int LineId() {
        // IsEndDialoge can also be false before any conversation has started, so the data pointer
        // is checked too before its id is read.
        return !dialog().IsEndDialoge && dialog().dialogueData ? dialog().dialogueData->DialogID : 0;
    }

    void Tap(const std::string& name) {
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    // Taps the panel until the conversation has closed.
    void FinishConversation() {
        // Gives up after 20 taps, so a conversation that does not close fails below instead of
        // looping forever.
        for (int taps = 0; taps < 20 && !dialog().IsEndDialoge; ++taps) {
            session.Advance(1);
            Tap("TapArea");
        }
        ASSERT_TRUE(dialog().IsEndDialoge) << "the conversation did not close";
        // Keeps the caller's next tap away from the frame in which the conversation closed.
        session.StepFrames(2);
    }
    // Taps `name` and returns the line it started (0: none), closing it again.
    int TapAndListen(const std::string& name) {
        Tap(name);
        // Has to be read before closing, since LineId gives 0 once the conversation has ended.
        const int line = LineId();
        if (line != 0) FinishConversation();
        return line;
    }

    // Declared before session, whose initialiser needs this folder's path; the reverse order of
    // destruction keeps the folder until the session is gone.
    TempDir data{"statues"};
    PlaySession session;
};

class StatuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.session.launched()) << game.session.launchError();
        game.session.StepFrames(2);
    }
    static StatueFixtureChapter& chapter() {
        // Valid on the statues content only. With another chapter's manager the cast gives null,
        // which is dereferenced here.
        return *dynamic_cast<StatueFixtureChapter*>(SceneManagerBase::TryInstance());
    }
    static std::optional<StatueFixtureChapter::Record> Saved() {
        // Loads the record through the save system and not from chapter(), so the checks cover
        // what was really written.
        return SaveSystem::LoadFromJSON<StatueFixtureChapter::Record>(StatueFixtureChapter::kSaveName);
    }
    bool LoggedSince(size_t firstLine, const std::string& line) {
        const auto& lines = game.session.log().lines();
        // firstLine is a line count taken earlier, so older lines are skipped. The whole text must
        // match: "l" does not match a longer line that contains an l.
        return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(firstLine), lines.end(),
                           [&](const LogRecorder::Line& l) { return l.text == line; });
    }

    StatueSession game{"content-statues", 7};
};

// ---------------------------------------------------------------- the tap branches

struct TapCase {
    // The name also picks the counter: one containing "点赞" works on the count after the statues
    // are satisfied, the others on the plain tap count.
    const char* statue;
    bool rightUnlocked;
    int countBefore;  // the tap count, or the count after the statues are satisfied for a "点赞" one
    int line;         // the conversation the tap starts
    int countAfter;   // the stored count
    // May run ahead of the stored count: LeftStatue tapped at 2 keeps 2 in the record but leaves 3
    // here.
    int shared;       // the statue conversation's shared counter after the tap
    const char* logLetter;
};

class StatueTapTest : public StatuesTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StatueTapTest, ATapPlaysItsBranchAndStoresItsCount) {
    const TapCase& c = GetParam();
    const bool likes = std::string(c.statue).find("点赞") != std::string::npos;
    if (c.rightUnlocked) chapter().OpenRightLock();
    // The record and the static counter are set to the same value, because the static one may
    // still hold what an earlier test in this process left.
    if (likes) {
        chapter().SavesttueDiaogueAfterCount(c.countBefore);
        StatueDialogue::OKCount = c.countBefore;
    } else {
        chapter().SavesttueDiaogueCount(c.countBefore);
        StatueDialogue::ALLCount = c.countBefore;
    }
    // Taken after the setup above, so a letter found from here on was logged by the tap.
    const size_t firstLine = game.session.log().lines().size();
    game.Tap(c.statue);
    EXPECT_EQ(StatueSession::LineId(), c.line);
    EXPECT_TRUE(LoggedSince(firstLine, c.logLetter));
    // logLetter is a C string; the std::string on the right makes this compare text and not
    // pointers.
    EXPECT_FALSE(LoggedSince(firstLine, c.logLetter == std::string("l") ? "r" : "l"));
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(likes ? saved->StatueDialogueAfterCount : saved->StatueDialogueCount, c.countAfter);
    EXPECT_EQ(likes ? saved->StatueDialogueCount : saved->StatueDialogueAfterCount, 0) << "the other count";
    EXPECT_EQ(likes ? StatueDialogue::OKCount : StatueDialogue::ALLCount, c.shared);
    EXPECT_EQ(game.session.log().errorCount(), 0u);
}

// While the lock is closed, the two "点赞" statues play 9054 and 9051 and count nothing. Once it is
// open, counts 0 and 1 both lead to 1145 and grow to 1 and 2. The plain statues play 1110 at 0 and
// 1120 at 1, and at 2 each has a line of its own, 1129 or 1132.
INSTANTIATE_TEST_SUITE_P(
    Branches, StatueTapTest,
    ::testing::Values(TapCase{"Left点赞", false, 0, 9054, 0, 0, "l"}, TapCase{"Right点赞", false, 0, 9051, 0, 0, "r"},
                      TapCase{"Left点赞", true, 0, 1145, 1, 1, "l"}, TapCase{"Right点赞", true, 1, 1145, 2, 2, "r"},
                      TapCase{"LeftStatue", false, 0, 1110, 1, 1, "l"},
                      TapCase{"RightStatue", true, 1, 1120, 2, 2, "r"},
                      TapCase{"LeftStatue", false, 2, 1129, 2, 3, "l"},
                      TapCase{"RightStatue", false, 2, 1132, 2, 3, "r"}));

TEST_F(StatuesTest, TheLockedLineAndTheCountedLinesPlayOnlyOnce) {
    EXPECT_EQ(game.TapAndListen("Left点赞"), 9054);
    EXPECT_EQ(game.TapAndListen("Left点赞"), 0) << "9054 was played";
    // Both statues share one count: Left moves it from 0 to 1, so Right begins at 1120 and not at
    // 1110.
    EXPECT_EQ(game.TapAndListen("LeftStatue"), 1110);
    EXPECT_EQ(game.TapAndListen("RightStatue"), 1120);
    // From the third tap on, each statue's complaint replays on every tap; the stored count stays.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(game.TapAndListen("LeftStatue"), 1129) << "round " << round;
        EXPECT_EQ(game.TapAndListen("RightStatue"), 1132) << "round " << round;
    }
    EXPECT_EQ(Saved()->StatueDialogueCount, 2);
}

TEST_F(StatuesTest, OnceSatisfiedTheThirdTapOnPicksBothClosingLinesWithAFixedSeed) {
    chapter().OpenRightLock();
    EXPECT_EQ(game.TapAndListen("Left点赞"), 1145);
    // A tap that plays nothing still counts. These two taps and the twelve below make the 14
    // expected at the end.
    EXPECT_EQ(game.TapAndListen("Right点赞"), 0) << "1145 was played";
    std::multiset<int> lines;
    for (int tap = 0; tap < 12; ++tap) lines.insert(game.TapAndListen(tap % 2 ? "Left点赞" : "Right点赞"));
    // Relies on the seed: another one could in principle draw the same line twelve times.
    EXPECT_GT(lines.count(1147), 0u);
    EXPECT_GT(lines.count(1149), 0u);
    EXPECT_EQ(lines.count(1147) + lines.count(1149), 12u) << "a closing line on every tap";
    EXPECT_EQ(Saved()->StatueDialogueAfterCount, 14);
}

// ---------------------------------------------------------------- kept across a restart

TEST_F(StatuesTest, TheCountersAndTheLockSurviveARestart) {
    EXPECT_EQ(game.TapAndListen("LeftStatue"), 1110);
    chapter().OpenRightLock();
    EXPECT_EQ(game.TapAndListen("Right点赞"), 1145);
    // The shared counters live on in the process; the chapter's record must be what brings them back.
    StatueDialogue::ALLCount = 40;
    StatueDialogue::OKCount = 40;
    game.session.Restart();
    game.session.StepFrames(2);
    // One tap of each kind came before the restart, so both counters must return as 1, not as the
    // 40 set above.
    EXPECT_EQ(StatueDialogue::ALLCount, 1);
    EXPECT_EQ(StatueDialogue::OKCount, 1);
    EXPECT_TRUE(chapter().UnlockRight());
    EXPECT_EQ(game.TapAndListen("RightStatue"), 1120) << "the second tap";
    EXPECT_EQ(game.TapAndListen("Left点赞"), 0) << "the second satisfied tap: 1145 was played";
    EXPECT_NE(game.TapAndListen("Left点赞"), 0) << "the third: a closing line";
    // One satisfied tap before the restart and two after it, the silent one included.
    EXPECT_EQ(Saved()->StatueDialogueAfterCount, 3);
}

// ---------------------------------------------------------------- a chapter without the statues

TEST(StatuesWithoutTheirChapterTest, ATapLogsAnErrorAndChangesNothing) {
    StatueSession game{"content", 0};
    ASSERT_TRUE(game.session.launched()) << game.session.launchError();
    game.session.StepFrames(2);
    // Zeroed because earlier tests in the process may have left values; the final checks need to
    // show that nothing moved them.
    StatueDialogue::ALLCount = 0;
    StatueDialogue::OKCount = 0;
    engine::GameObject* room = engine::GameObject::Find("Room");
    ASSERT_TRUE(room);
    struct Placed {
        const char* name;
        bool left;
    };
    for (Placed placed : {Placed{"LeftStatue", true}, Placed{"Right点赞", false}}) {
        engine::GameObject& statue = engine::GameObject::Create(placed.name, &room->transform());
        statue.transform().SetLocalPosition({placed.left ? -300.f : 300.f, -700, 0});
        // The collider gives the tap something to hit. At 200 wide and 600 apart, the two statues
        // cannot catch each other's taps.
        statue.AddComponent<engine::BoxCollider2D>().SetSize({200, 200});
        if (placed.left)
            statue.AddComponent<LeftPeople>();
        else
            statue.AddComponent<RightPeople>();
    }
    game.session.StepFrames(1);
    for (const char* name : {"LeftStatue", "Right点赞"}) {
        const size_t errorsBefore = game.session.log().errorCount();
        game.Tap(name);
        EXPECT_EQ(game.session.log().errorCount(), errorsBefore + 1) << name;
        EXPECT_EQ(StatueSession::LineId(), 0) << name;
    }
    // The two conversation entry points are also called without a statue. With the two taps they
    // make the four errors expected below, which is the session's total, so the launch must have
    // logged none.
    StatueDialogue::Instance().IsDialogueCount();
    StatueDialogue::Instance().AfterPeopleOK();
    EXPECT_EQ(game.session.log().errorCount(), 4u);
    EXPECT_EQ(StatueSession::LineId(), 0);
    EXPECT_EQ(StatueDialogue::ALLCount, 0);
    EXPECT_EQ(StatueDialogue::OKCount, 0);
}

}  // namespace
