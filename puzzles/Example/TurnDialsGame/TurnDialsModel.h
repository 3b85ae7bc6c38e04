#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules of the dial row: four dials, each a number of quarter turns clockwise from upright
// (0 to 3). Tapping a dial turns it and its neighbours one quarter turn on. Solved: all upright.
// The puzzle plays the player's taps through this model and the solver searches it.
class TurnDialsModel {
public:
    static constexpr int kDials = 4;
    static constexpr int kTurns = 4;
    using State = std::array<std::uint8_t, kDials>;
    using Move = int;  // the dial tapped, from 0

    struct StateHash {
        std::size_t operator()(const State& state) const {
            std::size_t key = 0;
            for (std::uint8_t turn : state) key = key * kTurns + turn;
            return key;
        }
    };

    std::vector<Move> Moves(const State&) const {
        std::vector<Move> moves;
        for (int dial = 0; dial < kDials; ++dial) moves.push_back(dial);
        return moves;
    }

    std::optional<State> Apply(const State& state, Move dial) const {
        if (dial < 0 || dial >= kDials) return std::nullopt;
        State after = state;
        for (int turned = dial - 1; turned <= dial + 1; ++turned)
            if (turned >= 0 && turned < kDials) after[turned] = static_cast<std::uint8_t>((after[turned] + 1) % kTurns);
        return after;
    }

    bool IsSolved(const State& state) const {
        for (std::uint8_t turn : state)
            if (turn != 0) return false;
        return true;
    }

    // The dials are named Dial1 to Dial4 in the close-up.
    std::string Step(Move dial) const { return "tap Dial" + std::to_string(dial + 1); }
};
