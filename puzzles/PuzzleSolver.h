#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "puzzles/NextMoveAnswer.h"
#include "puzzles/PuzzleModel.h"
#include "puzzles/SolutionScript.h"
#include "puzzles/SolveResult.h"

// The search over a puzzle's own model (`PuzzleModel.h`): breadth-first for small spaces, A* with
// the model's heuristic for large ones. Both return a shortest solution (A* as long as the
// heuristic never overestimates), or say the start cannot be solved, or that the search met
// `maxStates` distinct states first and gave up: a give-up is never reported as unsolvable.
template <PuzzleModel Model>
class PuzzleSolver {
public:
    using State = typename Model::State;
    using Move = typename Model::Move;
    using Result = SolveResult<Move>;

    static constexpr std::size_t kDefaultMaxStates = 4'000'000;

    explicit PuzzleSolver(Model model, std::size_t maxStates = kDefaultMaxStates)
        : model_(std::move(model)), maxStates_(maxStates) {}

    Result BreadthFirst(const State& start) const {
        Search search;
        search.Add(start, kNoParent, std::nullopt, 0);
        if (model_.IsSolved(start)) return search.Finish(SolveOutcome::Solved, 0);
        for (std::size_t next = 0; next < search.nodes.size(); ++next) {
            const State state = search.nodes[next].state;
            for (const Move& move : model_.Moves(state)) {
                std::optional<State> after = model_.Apply(state, move);
                if (!after || search.index.contains(*after)) continue;
                if (search.nodes.size() >= maxStates_) return search.Finish(SolveOutcome::LimitReached, kNoParent);
                const bool solved = model_.IsSolved(*after);
                const std::size_t added = search.Add(std::move(*after), next, move, search.nodes[next].cost + 1);
                if (solved) return search.Finish(SolveOutcome::Solved, added);
            }
        }
        return search.Finish(SolveOutcome::Unsolvable, kNoParent);
    }

    Result AStar(const State& start) const requires HeuristicPuzzleModel<Model> {
        Search search;
        std::priority_queue<Open> open;
        search.Add(start, kNoParent, std::nullopt, 0);
        open.push({model_.Heuristic(start), 0, 0});
        while (!open.empty()) {
            const Open top = open.top();
            open.pop();
            // A node reached again more cheaply after this entry was queued has a newer entry.
            if (top.cost != search.nodes[top.node].cost) continue;
            const State state = search.nodes[top.node].state;
            if (model_.IsSolved(state)) return search.Finish(SolveOutcome::Solved, top.node);
            for (const Move& move : model_.Moves(state)) {
                std::optional<State> after = model_.Apply(state, move);
                if (!after) continue;
                const int cost = top.cost + 1;
                auto known = search.index.find(*after);
                std::size_t node;
                if (known == search.index.end()) {
                    if (search.nodes.size() >= maxStates_) return search.Finish(SolveOutcome::LimitReached, kNoParent);
                    const int estimate = model_.Heuristic(*after);
                    node = search.Add(std::move(*after), top.node, move, cost);
                    open.push({cost + estimate, cost, node});
                } else if (cost < search.nodes[known->second].cost) {
                    node = known->second;
                    search.nodes[node].cost = cost;
                    search.nodes[node].parent = top.node;
                    search.nodes[node].move = move;
                    open.push({cost + model_.Heuristic(search.nodes[node].state), cost, node});
                }
            }
        }
        return search.Finish(SolveOutcome::Unsolvable, kNoParent);
    }

    // A* where the model has a heuristic, breadth-first otherwise.
    Result Solve(const State& start) const {
        if constexpr (HeuristicPuzzleModel<Model>) {
            return AStar(start);
        } else {
            return BreadthFirst(start);
        }
    }

    NextMoveAnswer<Move> NextMove(const State& from) const {
        Result result = Solve(from);
        NextMoveAnswer<Move> answer;
        answer.outcome = result.outcome;
        if (!result.solved()) return answer;
        answer.movesLeft = static_cast<int>(result.moves.size());
        if (!result.moves.empty()) answer.move = result.moves.front();
        return answer;
    }

    // The shortest solution from `start` as a play script; nothing when there is none, so a
    // playthrough is never written for a layout that cannot be played to its end.
    std::optional<SolutionScript> Script(const std::string& puzzleName, const State& start,
                                         double settleSeconds) const {
        Result result = Solve(start);
        if (!result.solved()) return std::nullopt;
        std::vector<std::string> steps;
        steps.reserve(result.moves.size());
        for (const Move& move : result.moves) steps.push_back(model_.Step(move));
        return SolutionScript(puzzleName, std::move(steps), settleSeconds);
    }

private:
    static constexpr std::size_t kNoParent = SIZE_MAX;

    struct Node {
        State state;
        std::size_t parent;
        std::optional<Move> move;
        int cost;
    };

    // An A* queue entry: the lowest estimate first, and among equal ones the deepest, which reaches
    // the goal with fewer states opened.
    struct Open {
        int estimate;
        int cost;
        std::size_t node;
        bool operator<(const Open& other) const {
            if (estimate != other.estimate) return estimate > other.estimate;
            return cost < other.cost;
        }
    };

    struct Search {
        std::vector<Node> nodes;
        std::unordered_map<State, std::size_t, typename Model::StateHash> index;

        std::size_t Add(State state, std::size_t parent, std::optional<Move> move, int cost) {
            const std::size_t node = nodes.size();
            index.emplace(state, node);
            nodes.push_back(Node{std::move(state), parent, std::move(move), cost});
            return node;
        }

        Result Finish(SolveOutcome outcome, std::size_t goal) const {
            Result result;
            result.outcome = outcome;
            result.statesSeen = nodes.size();
            if (outcome != SolveOutcome::Solved) return result;
            for (std::size_t node = goal; nodes[node].parent != kNoParent; node = nodes[node].parent) {
                result.moves.push_back(*nodes[node].move);
            }
            std::reverse(result.moves.begin(), result.moves.end());
            return result;
        }
    };

    Model model_;
    std::size_t maxStates_;
};
