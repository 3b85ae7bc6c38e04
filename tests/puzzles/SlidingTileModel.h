#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// A sliding-tile board of W x H cells for the solver's tests and benchmark: tiles 1 .. W*H-1 and
// the gap 0, row by row from the top; a move slides the tapped tile (beside the gap) into it.
// Solved: 1, 2, ... in order with the gap last.
template <int W, int H>
class SlidingTileModel {
public:
    static constexpr int kCells = W * H;
    using State = std::array<std::uint8_t, kCells>;
    using Move = int;  // the tile tapped

    struct StateHash {
        std::size_t operator()(const State& state) const {
            std::uint64_t key = 0;
            for (std::uint8_t tile : state) key = key * kCells + tile;
            return std::hash<std::uint64_t>{}(key);
        }
    };

    static State Solved() {
        State state{};
        for (int i = 0; i < kCells - 1; ++i) state[i] = static_cast<std::uint8_t>(i + 1);
        state[kCells - 1] = 0;
        return state;
    }

    std::vector<Move> Moves(const State& state) const {
        std::vector<Move> moves;
        const int gap = Find(state, 0);
        const int gx = gap % W, gy = gap / W;
        if (gy > 0) moves.push_back(state[gap - W]);
        if (gy < H - 1) moves.push_back(state[gap + W]);
        if (gx > 0) moves.push_back(state[gap - 1]);
        if (gx < W - 1) moves.push_back(state[gap + 1]);
        return moves;
    }

    std::optional<State> Apply(const State& state, Move tile) const {
        if (tile <= 0 || tile >= kCells) return std::nullopt;
        const int at = Find(state, tile);
        const int gap = Find(state, 0);
        if (std::abs(at % W - gap % W) + std::abs(at / W - gap / W) != 1) return std::nullopt;
        State after = state;
        after[gap] = after[at];
        after[at] = 0;
        return after;
    }

    bool IsSolved(const State& state) const { return state == Solved(); }

    // Sum of each tile's distance from its home: every move brings one tile one cell closer at best.
    int Heuristic(const State& state) const {
        int sum = 0;
        for (int i = 0; i < kCells; ++i) {
            if (state[i] == 0) continue;
            const int home = state[i] - 1;
            sum += std::abs(i % W - home % W) + std::abs(i / W - home / W);
        }
        return sum;
    }

    std::string Step(Move tile) const { return "tap Board/Tile" + std::to_string(tile); }

private:
    static int Find(const State& state, int tile) {
        for (int i = 0; i < kCells; ++i) {
            if (state[i] == tile) return i;
        }
        return -1;
    }
};
