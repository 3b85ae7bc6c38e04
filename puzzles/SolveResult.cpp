/*
 * Maps a search outcome to a fixed phrase; a value outside the enumerators falls through to
 * "unknown".
 */
#include "puzzles/SolveResult.h"

std::string_view SolveOutcomeName(SolveOutcome outcome) {
    switch (outcome) {
        case SolveOutcome::Solved:
            return "solved";
        case SolveOutcome::Unsolvable:
            return "unsolvable";
        case SolveOutcome::LimitReached:
            return "search limit reached";
    }
    return "unknown";
}
