#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The rules of a puzzle with a state space, written once and used twice: the puzzle's component
// applies the player's move through the model, and the solver searches the same model, so a layout
// the solver proves solvable is one the player can solve.
//
// A model names its `State` (a value: copied, compared, hashed by `StateHash`) and its `Move` (what
// the player does: the tile tapped, the tube poured into another), and gives
// - `Moves(state)`: the moves worth trying from the state (a move it lists may still be refused);
// - `Apply(state, move)`: the state after the move, or nothing when the rules refuse it;
// - `IsSolved(state)`;
// - `Step(move)`: the move as a line of a play script (`tap "Board/Tile5"`), played through the
//   pointer path like a player's.
// Every move costs one: the shortest solution is the one with the fewest moves.
template <class M>
concept PuzzleModel = requires(const M& model, const typename M::State& state, const typename M::Move& move) {
    requires std::copyable<typename M::State> && std::equality_comparable<typename M::State>;
    requires std::copyable<typename M::Move>;
    { typename M::StateHash{}(state) } -> std::convertible_to<std::size_t>;
    { model.Moves(state) } -> std::same_as<std::vector<typename M::Move>>;
    { model.Apply(state, move) } -> std::same_as<std::optional<typename M::State>>;
    { model.IsSolved(state) } -> std::convertible_to<bool>;
    { model.Step(move) } -> std::convertible_to<std::string>;
};

// A model whose space is too large to search blindly also gives `Heuristic(state)`: a lower bound
// of the moves still needed (never more than the true number, or A* may return a longer solution).
template <class M>
concept HeuristicPuzzleModel = PuzzleModel<M> && requires(const M& model, const typename M::State& state) {
    { model.Heuristic(state) } -> std::convertible_to<int>;
};
