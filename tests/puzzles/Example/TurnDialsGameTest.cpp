/*
 * Drives the dial row through a play session by tapping named objects, then checks the outcome in
 * the model state, the saved record, the analytics file, the hint list and the objects on show.
 * Each test launches on its own temporary folder, and a restart launches again on that same
 * folder, so what was saved or sent carries over. Every launch looks the puzzle up anew and starts
 * the completion count at zero. A dial tap needs the turn time to pass before the next one counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Analytics.h"
#include "items/InteractableCallBack.h"
#include "persistence/SaveSystem.h"
#include "puzzles/Example/TurnDialsGame/TurnDial.h"
#include "puzzles/Example/TurnDialsGame/TurnDialsGame.h"
#include "puzzles/PuzzleSolver.h"
#include "services/AdMgr.h"
#include "services/AdTipManager.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/puzzles/DialsFixtureChapter.h"

namespace {

constexpr const char* kFolder = "puzzles/content-example";
constexpr const char* kSaveName = "WorkshopDialsCloseUp";
constexpr const char* kSuccess = "Level1_Success_TurnDials";
constexpr const char* kSkip = "Pass_Level1_TurnDials";

// The example puzzle's room on a play session: the dial row's close-up opened from the room and
// played through the pointer path.
class TurnDialsGameTest : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        // Runs while the session member is being initialised, so the chapter type is registered
        // before the session is constructed.
        RegisterDialsFixtureChapter();
        return TestContentOptions(data.path(), kFolder);
    }

    void SetUp() override { Launch(); }

    void Launch() {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
        engine::Transform* closeUp = Workshop().transform().Find("DialsCloseUp");
        ASSERT_TRUE(closeUp);
        game = closeUp->gameObject().GetComponent<TurnDialsGame>();
        ASSERT_TRUE(game);
        // The listener is added after the first two frames, so the count covers completions from
        // here on, not anything raised while the room loads.
        finished = 0;
        game->OnFinished.AddListener(*game, [this] { ++finished; });
    }
    void Restart() {
        session.Restart();
        Launch();
    }

    void Tap(const std::string& name) {
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    void TapDial(int dial) {
        // Dials are counted from 0 in the model and from 1 in the object names: dial 0 is "Dial1".
        Tap("Dial" + std::to_string(dial + 1));
        // The extra 0.05 s carries the clock past the end of the turn; a tap made earlier would be
        // ignored.
        session.Advance(TurnDial::kTurnSeconds + 0.05);
    }
    void Solve() {
        // Solves from the state the row is in now, so it also works after other taps. Each move is
        // the index of a dial to tap.
        auto solution = solver.Solve(game->State());
        ASSERT_TRUE(solution.solved());
        for (int dial : solution.moves) TapDial(dial);
        session.StepFrames(2);
    }
    // How many times the analytics file holds the event.
    static int Sent(const std::string& id) {
        // The file is read afresh on each call and holds the events of earlier launches too. A
        // file that can't be opened counts as 0.
        std::ifstream file(engine::Analytics::FilePath());
        std::string line;
        int count = 0;
        while (std::getline(file, line))
            if (line.find("\"id\":\"" + id + "\"") != std::string::npos) ++count;
        return count;
    }
    static bool HintUnlocked(int id) {
        for (const auto& tip : AdTipManager::Instance().tipDataList)
            if (tip->tipData.TipId == id) return tip->unlock;
        // An id that isn't in the list reads the same as a locked hint.
        return false;
    }
    static engine::GameObject& Workshop() { return *engine::GameObject::Find("ScenesGlobalManager/Canvas/Workshop"); }
    static bool Shows(const std::string& path) {
        engine::Transform* object = Workshop().transform().Find(path);
        // False for a missing object, and for one that is switched on under a hidden parent.
        return object && object->gameObject().activeInHierarchy();
    }

    // Declared before the session, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the session.
    TempDir data;
    PlaySession session{Options(data)};
    TurnDialsGame* game = nullptr;
    int finished = 0;
    PuzzleSolver<TurnDialsModel> solver{TurnDialsModel{}};
};

TEST_F(TurnDialsGameTest, ThePlaythroughScriptIsTheSolversSolutionOfTheScenesLayout) {
    const TurnDialsModel::State start = game->State();
    EXPECT_EQ(start, (TurnDialsModel::State{1, 3, 0, 2}));
    // The pause written after each tap is longer than a turn, so no tap of the script lands on
    // dials that are still moving.
    auto script = solver.Script("Dial row", start, TurnDial::kTurnSeconds + 0.1);
    ASSERT_TRUE(script.has_value()) << "the scene's layout cannot be solved";
    std::ifstream file(std::string(ESCAPE_SOURCE_DIR) + "/tests/" + kFolder + "/Solve.play");
    std::stringstream text;
    text << file.rdbuf();
    // Looks for the script as a part of the file, which may hold other steps around it.
    EXPECT_NE(text.str().find(script->Text()), std::string::npos) << "Solve.play should hold:\n" << script->Text();
}

TEST_F(TurnDialsGameTest, ATapTurnsTheDialAndItsNeighboursAndResetPutsTheStartBack) {
    const TurnDialsModel::State start = game->State();
    Tap("DialBox");
    TapDial(0);
    // Tapping dial 0 moves dials 0 and 1 one step: 1 becomes 2, and 3 wraps to 0. Dial 3 stays at
    // 2, so the two ends of the row aren't neighbours.
    EXPECT_EQ(game->State(), (TurnDialsModel::State{2, 0, 0, 2}));
    // A tap while the dials still turn is ignored.
    Tap("Dial4");
    Tap("Dial4");
    session.Advance(TurnDial::kTurnSeconds + 0.05);
    // Only one of the two taps counted: dials 2 and 3 went from 0 and 2 to 1 and 3. A second turn
    // would have given 2 and 0.
    EXPECT_EQ(game->State(), (TurnDialsModel::State{2, 0, 1, 3}));
    Tap("Reset");
    EXPECT_EQ(game->State(), start);
    EXPECT_FALSE(game->Finished());
}

TEST_F(TurnDialsGameTest, ADialStillTurningWhenTheRowIsGoneFinishesItsTurnAlone) {
    Tap("DialBox");
    // Held as a Ref so that the test can ask later whether the dial outlived the row.
    engine::Ref<TurnDial> dial = game->dials[0];
    Tap("Dial1");
    engine::GameObject::Destroy(game);
    game = nullptr;
    session.StepFrames(1);
    session.Advance(TurnDial::kTurnSeconds + 0.05);
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->turn(), 2);
    // Turn 2 is half a circle, 90 degrees a step. The absolute value accepts both 180 and -180,
    // which are the same rotation.
    EXPECT_NEAR(std::fabs(dial->transform().localEulerAngles().z), 180, 0.01);
}

TEST_F(TurnDialsGameTest, SolvingRunsTheSuccessSequenceOnceAndARestartShowsItSolvedWithoutASecondEvent) {
    Tap("DialBox");
    Solve();
    EXPECT_TRUE(game->Finished());
    EXPECT_EQ(Sent(kSuccess), 1);
    EXPECT_EQ(Sent(kSkip), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(HintUnlocked(201));
    EXPECT_FALSE(Shows("DialsCloseUp"));
    EXPECT_TRUE(Shows("Room/Drawer/DrawerOpen"));
    EXPECT_FALSE(Shows("DialsCloseUp/Skip"));
    auto record = SaveSystem::LoadFromJSON<TurnDialsGame::GameData>(kSaveName);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->isFinished);

    // Solved is final: a second check, a skip or a reset change nothing and send nothing.
    game->Check();
    game->PassGame();
    game->Reset();
    EXPECT_EQ(Sent(kSuccess), 1);
    EXPECT_EQ(Sent(kSkip), 0);
    EXPECT_EQ(finished, 1);

    Restart();
    EXPECT_TRUE(game->Finished());
    // The solved row equals a default State, so the restart shows the solution and not the scene's
    // starting layout.
    EXPECT_EQ(game->State(), TurnDialsModel::State{});
    EXPECT_TRUE(Shows("Room/Drawer/DrawerOpen"));
    // Asks for the button's own flag, because a hidden close-up above it would make any check of
    // the hierarchy false.
    EXPECT_FALSE(game->passGame->gameObject().activeSelf());
    auto* enter = game->enter->GetComponent<InteractableItemBase>();
    ASSERT_TRUE(enter);
    EXPECT_FALSE(enter->Interactable());
    EXPECT_EQ(Sent(kSuccess), 1);
    // The new launch reset the count, so 0 means that showing a row already solved raised no
    // completion after the listener was added.
    EXPECT_EQ(finished, 0);
}

TEST_F(TurnDialsGameTest, TheSkipRunsOnlyWhenTheAdvertPaysAndSendsTheSkipIdNotTheSuccessId) {
    Tap("DialBox");
    // Leaves the row part-way, so the solved state seen below can only come from the skip.
    TapDial(1);
    Tap("Skip");
    // The tap alone only leaves a reward waiting; the row stays unfinished until that reward is
    // given.
    ASSERT_TRUE(AdMgr::Instance().hasPendingReward());
    EXPECT_FALSE(game->Finished());
    AdMgr::Instance().GiveReward();
    session.StepFrames(2);
    EXPECT_TRUE(game->Finished());
    EXPECT_EQ(game->State(), TurnDialsModel::State{});
    EXPECT_EQ(Sent(kSkip), 1);
    EXPECT_EQ(Sent(kSuccess), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(HintUnlocked(201));
    EXPECT_FALSE(Shows("DialsCloseUp"));
    // The reward is paid once.
    AdMgr::Instance().GiveReward();
    EXPECT_EQ(Sent(kSkip), 1);
}

TEST_F(TurnDialsGameTest, AFreshRecordIsHeldInMemoryAndNotWrittenUntilTheRowIsSolved) {
    EXPECT_FALSE(SaveSystem::LoadFromJSON<TurnDialsGame::GameData>(kSaveName).has_value());
    Tap("DialBox");
    TapDial(0);
    Tap("Back");
    EXPECT_FALSE(SaveSystem::LoadFromJSON<TurnDialsGame::GameData>(kSaveName).has_value());
    // Ties the constant to the puzzle's own name; with a wrong name the two lookups above would
    // find nothing whatever had been saved.
    EXPECT_EQ(game->SaveName(), kSaveName);
}

}  // namespace
