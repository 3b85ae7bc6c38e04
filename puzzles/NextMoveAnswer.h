#pragma once

#include <optional>

#include "puzzles/SolveResult.h"

// "What is the next good move" from some state: on `Solved`, the first move of a shortest solution
// and how many moves that solution has (no move and 0 when the state is already solved); otherwise
// no move, and the outcome says whether the state cannot be solved or the search gave up.
template <class Move>
struct NextMoveAnswer {
    SolveOutcome outcome = SolveOutcome::Unsolvable;
    std::optional<Move> move;
    int movesLeft = 0;
};
