/*
 * Checks the generic solver against two small models, sliding tiles and water sorting, whose
 * answers are known by hand or by counting. Breadth-first search gives the shortest length and
 * proves layouts unsolvable, and A* is held to the same outcomes and lengths. Solutions are also
 * replayed through the model, so a right length with an illegal move still fails. The remaining
 * tests cover the state limit, the one-move-at-a-time answer and the printed play script, which is
 * parsed back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "bots/ScriptParser.h"
#include "puzzles/PuzzleSolver.h"
#include "tests/puzzles/SlidingTileModel.h"
#include "tests/puzzles/WaterSortModel.h"

namespace {

using Tiles2x3 = SlidingTileModel<3, 2>;
using Tiles3x3 = SlidingTileModel<3, 3>;

// Plays the moves through the model and tells whether they end solved.
template <class Model>
bool PlaysToSolved(const Model& model, typename Model::State state, const std::vector<typename Model::Move>& moves) {
    // The model refuses an illegal move by returning no state, which ends the replay as a failure.
    // With no moves, the answer is whether the start is solved.
    for (const auto& move : moves) {
        auto after = model.Apply(state, move);
        if (!after) return false;
        state = *after;
    }
    return model.IsSolved(state);
}

std::vector<Tiles2x3::State> EveryLayout2x3() {
    // Must start in ascending order: next_permutation goes upwards and returns false after the
    // last arrangement, so any other start would skip layouts. From here it gives all 6! = 720.
    Tiles2x3::State state{0, 1, 2, 3, 4, 5};
    std::vector<Tiles2x3::State> layouts;
    do {
        layouts.push_back(state);
    } while (std::next_permutation(state.begin(), state.end()));
    return layouts;
}

struct TileCase {
    const char* name;
    // Read row by row, three tiles to a row, with 0 as the gap.
    Tiles2x3::State start;
    // The numbers of the tiles to slide, not board positions. From {1, 2, 3, 0, 4, 5}, sliding 4
    // and then 5 left brings the gap to the last corner.
    std::vector<int> moves;
};

TEST(PuzzleSolverSlidingTile, FindsTheShortestSolutionOfLayoutsKnownByHand) {
    const std::vector<TileCase> cases = {
        {"solved", {1, 2, 3, 4, 5, 0}, {}},
        {"one slide", {1, 2, 3, 4, 0, 5}, {5}},
        {"two slides along the row", {1, 2, 3, 0, 4, 5}, {4, 5}},
        {"gap in the top corner", {1, 2, 0, 4, 5, 3}, {3}},
        {"round the corner", {1, 0, 2, 4, 5, 3}, {2, 3}},
    };
    PuzzleSolver<Tiles2x3> solver{Tiles2x3{}};
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bfs = solver.BreadthFirst(c.start);
        ASSERT_EQ(bfs.outcome, SolveOutcome::Solved);
        // Comparing the exact moves works because each of these layouts has just one shortest
        // solution.
        EXPECT_EQ(bfs.moves, c.moves);
        auto astar = solver.AStar(c.start);
        ASSERT_EQ(astar.outcome, SolveOutcome::Solved);
        EXPECT_EQ(astar.moves, c.moves);
    }
}

// Half of the 720 layouts of a 2x3 board are reachable, and the farthest takes 21 slides.
TEST(PuzzleSolverSlidingTile, SolvesHalfOfEveryLayoutAndProvesTheOtherHalfUnsolvable) {
    PuzzleSolver<Tiles2x3> solver{Tiles2x3{}};
    int solvable = 0, unsolvable = 0;
    std::size_t longest = 0;
    for (const auto& layout : EveryLayout2x3()) {
        auto result = solver.BreadthFirst(layout);
        if (result.outcome == SolveOutcome::Unsolvable) {
            ++unsolvable;
            // The count includes the start: 720 / 2 = 360 layouts can be reached from it, and all
            // must be seen before the search can rule out a solution.
            EXPECT_EQ(result.statesSeen, 360u) << "an unsolvable layout is known so only once its whole half is seen";
            continue;
        }
        ASSERT_EQ(result.outcome, SolveOutcome::Solved);
        ++solvable;
        longest = std::max(longest, result.moves.size());
        EXPECT_TRUE(PlaysToSolved(Tiles2x3{}, layout, result.moves));
    }
    EXPECT_EQ(solvable, 360);
    EXPECT_EQ(unsolvable, 360);
    EXPECT_EQ(longest, 21u);
}

TEST(PuzzleSolverSlidingTile, AStarAgreesWithBreadthFirstOnEveryLayout) {
    PuzzleSolver<Tiles2x3> solver{Tiles2x3{}};
    for (const auto& layout : EveryLayout2x3()) {
        auto bfs = solver.BreadthFirst(layout);
        auto astar = solver.AStar(layout);
        ASSERT_EQ(astar.outcome, bfs.outcome);
        if (!bfs.solved()) continue;
        // Only the lengths must match, since a layout can have several shortest solutions and the
        // two searches may pick different ones.
        EXPECT_EQ(astar.moves.size(), bfs.moves.size());
        EXPECT_TRUE(PlaysToSolved(Tiles2x3{}, layout, astar.moves));
    }
}

// One of the two hardest 3x3 layouts: 31 slides. A* finds it opening a fraction of the 181,440
// reachable layouts that breadth-first goes through.
TEST(PuzzleSolverSlidingTile, AStarSolvesTheHardestThreeByThreeLayoutOpeningFewerStates) {
    PuzzleSolver<Tiles3x3> solver{Tiles3x3{}};
    const Tiles3x3::State hardest{8, 6, 7, 2, 5, 4, 3, 0, 1};
    auto astar = solver.AStar(hardest);
    auto bfs = solver.BreadthFirst(hardest);
    ASSERT_TRUE(astar.solved());
    ASSERT_TRUE(bfs.solved());
    EXPECT_EQ(astar.moves.size(), 31u);
    EXPECT_EQ(bfs.moves.size(), 31u);
    EXPECT_TRUE(PlaysToSolved(Tiles3x3{}, hardest, astar.moves));
    EXPECT_LT(astar.statesSeen, bfs.statesSeen);
}

TEST(PuzzleSolverSlidingTile, GivesUpAtTheStateLimitWithoutCallingTheLayoutUnsolvable) {
    // The second argument caps the states a search may see. 50 is far too few for a layout 31
    // slides away.
    PuzzleSolver<Tiles3x3> solver{Tiles3x3{}, 50};
    const Tiles3x3::State hardest{8, 6, 7, 2, 5, 4, 3, 0, 1};
    auto bfs = solver.BreadthFirst(hardest);
    EXPECT_EQ(bfs.outcome, SolveOutcome::LimitReached);
    EXPECT_TRUE(bfs.moves.empty());
    EXPECT_LE(bfs.statesSeen, 50u);
    EXPECT_EQ(solver.AStar(hardest).outcome, SolveOutcome::LimitReached);
    auto next = solver.NextMove(hardest);
    // The next-move answer passes the limit on as its outcome and offers no move, so a caller can
    // tell it from a solved board, which has no move either.
    EXPECT_EQ(next.outcome, SolveOutcome::LimitReached);
    EXPECT_FALSE(next.move.has_value());
}

// Following the next good move from a middle state, one at a time, solves the board in exactly the
// number of moves the first answer promised.
TEST(PuzzleSolverNextMove, LeadsFromAMiddleStateToSolvedOneMoveAtATime) {
    const Tiles3x3 model;
    PuzzleSolver<Tiles3x3> solver{model};
    // Six slides from solved: 7 and 4 down, 1 left, 2 and 5 up, 8 left. Each brings one tile home,
    // so no shorter way exists.
    Tiles3x3::State state{4, 1, 3, 7, 2, 6, 0, 5, 8};
    auto first = solver.NextMove(state);
    ASSERT_EQ(first.outcome, SolveOutcome::Solved);
    const int promised = first.movesLeft;
    ASSERT_GT(promised, 0);
    int played = 0;
    for (auto answer = first; !model.IsSolved(state); answer = solver.NextMove(state)) {
        ASSERT_TRUE(answer.move.has_value());
        // Each answer is searched afresh from the present state, so the count must drop by exactly
        // one per move: 6, 5, 4 and so on.
        EXPECT_EQ(answer.movesLeft, promised - played);
        auto after = model.Apply(state, *answer.move);
        ASSERT_TRUE(after.has_value());
        state = *after;
        // Also ends the loop if the answers ever lead round in circles.
        ASSERT_LE(++played, promised);
    }
    EXPECT_EQ(played, promised);
    auto atEnd = solver.NextMove(state);
    EXPECT_EQ(atEnd.outcome, SolveOutcome::Solved);
    EXPECT_FALSE(atEnd.move.has_value());
    EXPECT_EQ(atEnd.movesLeft, 0);
}

TEST(PuzzleSolverNextMove, SaysSoForAnUnsolvableState) {
    PuzzleSolver<Tiles2x3> solver{Tiles2x3{}};
    // Tiles 1 and 2 are swapped with the gap at home. Bringing the gap back takes an even number
    // of slides, which can't undo a single swap.
    auto answer = solver.NextMove({2, 1, 3, 4, 5, 0});
    EXPECT_EQ(answer.outcome, SolveOutcome::Unsolvable);
    EXPECT_FALSE(answer.move.has_value());
    EXPECT_EQ(SolveOutcomeName(answer.outcome), "unsolvable");
}

struct PourCase {
    const char* name;
    // One string per tube, bottom unit first, so the last letter is the one that pours.
    WaterSortModel::State start;
    SolveOutcome outcome;
    // Pairs of tube indices from 0, source and then target. For {"AB", "AB", ""}, the first two
    // pours give "A", "A", "BB", which isn't solved yet because A is split; the third joins it.
    std::vector<WaterSortModel::Move> moves;
};

TEST(PuzzleSolverWaterSort, SolvesSmallLayoutsKnownByHand) {
    const std::vector<PourCase> cases = {
        {"already sorted", {"AA", "BB", ""}, SolveOutcome::Solved, {}},
        {"both tops into the empty tube, then one colour onto the other",
         {"AB", "AB", ""},
         SolveOutcome::Solved,
         {{0, 2}, {1, 2}, {0, 1}}},
        {"crossed colours and one empty tube", {"AB", "BA", ""}, SolveOutcome::Solved, {{0, 2}, {1, 0}, {1, 2}}},
        {"crossed colours and no room to pour", {"AB", "BA"}, SolveOutcome::Unsolvable, {}},
        {"more colour than a tube holds", {"AAA", "", ""}, SolveOutcome::Unsolvable, {}},
    };
    // The argument is how many units a tube holds, which is why "AAA" can't be gathered into one.
    PuzzleSolver<WaterSortModel> solver{WaterSortModel{2}};
    for (const PourCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = solver.BreadthFirst(c.start);
        ASSERT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.moves, c.moves);
    }
}

// A pour moves the whole top run of a colour as far as it fits, so a four-unit layout that takes
// six single-unit moves by hand takes fewer pours.
TEST(PuzzleSolverWaterSort, CountsAPourOfARunAsOneMove) {
    PuzzleSolver<WaterSortModel> solver{WaterSortModel{4}};
    auto result = solver.BreadthFirst({"AABB", "BBAA", ""});
    ASSERT_TRUE(result.solved());
    // BB goes to the empty tube, AA onto the first tube's AA, then the remaining BB onto the other
    // BB: three pours for six units.
    EXPECT_EQ(result.moves.size(), 3u);
    EXPECT_TRUE(PlaysToSolved(WaterSortModel{4}, {"AABB", "BBAA", ""}, result.moves));
}

TEST(PuzzleSolverScript, PrintsTheShortestSolutionAsAPlayScript) {
    PuzzleSolver<Tiles2x3> solver{Tiles2x3{}};
    auto script = solver.Script("Tiles", {1, 2, 3, 0, 4, 5}, 0.5);
    ASSERT_TRUE(script.has_value());
    // The title appears only in the heading; the object paths come from elsewhere, here "Board". A
    // wait follows every tap, the last one too.
    EXPECT_EQ(script->Text(),
              "# Tiles: shortest solution, 2 moves\n"
              "tap Board/Tile4\nwait 0.5\n"
              "tap Board/Tile5\nwait 0.5\n");
    const auto steps = ScriptParser::Parse(script->Text());
    // Two taps and two waits; the heading line is not a step.
    EXPECT_EQ(steps.size(), 4u);
}

TEST(PuzzleSolverScript, WritesNoScriptForALayoutWithoutSolution) {
    PuzzleSolver<WaterSortModel> solver{WaterSortModel{2}};
    EXPECT_FALSE(solver.Script("Tubes", {"AB", "BA"}, 0.5).has_value());
    // A pause of 0 writes no wait lines, so the three pours parse to three steps.
    auto pours = solver.Script("Tubes", {"AB", "AB", ""}, 0);
    ASSERT_TRUE(pours.has_value());
    EXPECT_EQ(pours->Text(),
              "# Tubes: shortest solution, 3 moves\n"
              "drag Tubes/Tube0 to Tubes/Tube2\n"
              "drag Tubes/Tube1 to Tubes/Tube2\n"
              "drag Tubes/Tube0 to Tubes/Tube1\n");
    EXPECT_EQ(ScriptParser::Parse(pours->Text()).size(), 3u);
}

}  // namespace
