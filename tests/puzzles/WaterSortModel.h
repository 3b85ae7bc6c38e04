#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A water-sort layout for the solver's tests: tubes of equal capacity holding units of colours
// (letters), bottom first. A pour moves the top run of one colour from one tube onto an empty tube
// or onto the same colour, as much as fits. Solved: every tube empty or full of one colour.
class WaterSortModel {
public:
    using State = std::vector<std::string>;
    struct Move {
        int from;
        int to;
        bool operator==(const Move&) const = default;
    };

    struct StateHash {
        std::size_t operator()(const State& state) const {
            std::size_t hash = 0;
            for (const std::string& tube : state) hash = hash * 131 + std::hash<std::string>{}(tube);
            return hash;
        }
    };

    explicit WaterSortModel(std::size_t capacity) : capacity_(capacity) {}

    std::vector<Move> Moves(const State& state) const {
        std::vector<Move> moves;
        for (int from = 0; from < static_cast<int>(state.size()); ++from) {
            for (int to = 0; to < static_cast<int>(state.size()); ++to) {
                if (from != to) moves.push_back({from, to});
            }
        }
        return moves;
    }

    std::optional<State> Apply(const State& state, Move move) const {
        const int tubes = static_cast<int>(state.size());
        if (move.from < 0 || move.from >= tubes || move.to < 0 || move.to >= tubes || move.from == move.to) {
            return std::nullopt;
        }
        const std::string& source = state[move.from];
        const std::string& target = state[move.to];
        if (source.empty() || target.size() >= capacity_) return std::nullopt;
        if (!target.empty() && target.back() != source.back()) return std::nullopt;
        State after = state;
        while (!after[move.from].empty() && after[move.from].back() == source.back() &&
               after[move.to].size() < capacity_) {
            after[move.to].push_back(after[move.from].back());
            after[move.from].pop_back();
        }
        return after;
    }

    bool IsSolved(const State& state) const {
        for (const std::string& tube : state) {
            if (tube.empty()) continue;
            if (tube.size() != capacity_ || tube.find_first_not_of(tube.front()) != std::string::npos) return false;
        }
        return true;
    }

    std::string Step(Move move) const {
        return "drag Tubes/Tube" + std::to_string(move.from) + " to Tubes/Tube" + std::to_string(move.to);
    }

private:
    std::size_t capacity_;
};
