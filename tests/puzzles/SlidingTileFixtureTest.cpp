#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessInput.h"
#include "puzzles/PuzzleSolver.h"
#include "tests/TempDir.h"
#include "tests/puzzles/SlidingTileFixture.h"

namespace {

const std::string kContent = std::string(ESCAPE_SOURCE_DIR) + "/tests/puzzles/content-tiles";

// The sliding-tile fixture on a play session: its board plays taps through the model the solver
// searches, and its playthrough script is the solver's solution.
class SlidingTileFixtureTest : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterSlidingTileFixture();
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = kContent;
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
        engine::GameObject* board = engine::GameObject::Find("ScenesGlobalManager/Canvas/Workshop/Board");
        ASSERT_TRUE(board);
        fixture = board->GetComponent<SlidingTileFixture>();
        ASSERT_TRUE(fixture);
    }

    void TapTile(int tile) {
        engine::Transform* child = fixture->transform().Find("Tile" + std::to_string(tile));
        ASSERT_TRUE(child);
        session.input().Tap(engine::HeadlessInput::ScreenPointOf(child->gameObject()));
        session.Advance(SlidingTileFixture::kSlideSeconds + 0.05);
    }

    TempDir data;
    PlaySession session{Options(data)};
    SlidingTileFixture* fixture = nullptr;
    PuzzleSolver<SlidingTileFixture::Model> solver{SlidingTileFixture::Model{}};
};

// The playthrough script holds the solver's shortest solution of the layout the scene gives; when
// the layout changes, this fails and prints the steps to put in its place.
TEST_F(SlidingTileFixtureTest, ThePlaythroughScriptIsTheSolversSolutionOfTheScenesLayout) {
    auto script = solver.Script("Sliding tiles", fixture->state, SlidingTileFixture::kSlideSeconds + 0.1);
    ASSERT_TRUE(script.has_value()) << "the scene's layout cannot be solved";
    std::ifstream file(kContent + "/Solution.play");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(script->Text()), std::string::npos) << "Solution.play should hold:\n" << script->Text();
}

TEST_F(SlidingTileFixtureTest, ATapPlaysTheModelsMoveAndTheSolverAnswersFromWhereTheBoardStands) {
    const auto start = fixture->state;
    auto solution = solver.Solve(start);
    ASSERT_TRUE(solution.solved());
    ASSERT_GE(solution.moves.size(), 3u);
    TapTile(solution.moves[0]);
    TapTile(solution.moves[1]);
    auto next = solver.NextMove(fixture->state);
    ASSERT_EQ(next.outcome, SolveOutcome::Solved);
    EXPECT_EQ(next.movesLeft, static_cast<int>(solution.moves.size()) - 2);

    // A tile away from the gap does not slide: the model refuses it, and the board stays.
    const auto before = fixture->state;
    for (int tile = 1; tile <= 5; ++tile) {
        if (SlidingTileFixture::Model{}.Apply(before, tile)) continue;
        TapTile(tile);
        EXPECT_EQ(fixture->state, before) << "tile " << tile;
    }
}

TEST_F(SlidingTileFixtureTest, RefusesALayoutThatIsNotEachTileOnce) {
    SlidingTileFixture::Model::State state = SlidingTileFixture::Model::Solved();
    EXPECT_FALSE(SlidingTileFixture::ReadLayout({1, 1, 2, 3, 4, 0}, state));
    EXPECT_FALSE(SlidingTileFixture::ReadLayout({1, 2, 3, 4, 5}, state));
    EXPECT_EQ(state, SlidingTileFixture::Model::Solved());
    EXPECT_TRUE(SlidingTileFixture::ReadLayout({4, 1, 2, 5, 0, 3}, state));
}

}  // namespace
