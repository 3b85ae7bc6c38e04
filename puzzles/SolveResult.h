#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// How a search ended. `LimitReached` is not `Unsolvable`: the search gave up before it knew.
enum class SolveOutcome { Solved, Unsolvable, LimitReached };

std::string_view SolveOutcomeName(SolveOutcome outcome);

// What a search found: on `Solved`, the moves of a shortest solution from the start (none when the
// start is already solved); `statesSeen` is how many distinct states it met.
template <class Move>
struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Unsolvable;
    std::vector<Move> moves;
    std::size_t statesSeen = 0;

    bool solved() const { return outcome == SolveOutcome::Solved; }
};
