#include <benchmark/benchmark.h>

#include <cstddef>

#include "puzzles/PuzzleSolver.h"
#include "tests/puzzles/SlidingTileModel.h"

namespace {

using Tiles2x4 = SlidingTileModel<4, 2>;
using Tiles3x3 = SlidingTileModel<3, 3>;

// Runs one search each iteration and reports how many distinct states it met.
template <class Search>
std::size_t MeasureSearch(benchmark::State& state, Search search) {
    std::size_t seen = 0;
    for (auto _ : state) {
        auto result = search();
        seen = result.statesSeen;
        benchmark::DoNotOptimize(result);
    }
    state.counters["states"] = static_cast<double>(seen);
    return seen;
}

// Proving a 2x4 layout unsolvable: breadth-first through all 20,160 layouts its gap can reach.
void SolverBreadthFirstUnsolvable2x4(benchmark::State& state) {
    PuzzleSolver<Tiles2x4> solver{Tiles2x4{}};
    const Tiles2x4::State swapped{2, 1, 3, 4, 5, 6, 7, 0};
    const std::size_t seen = MeasureSearch(state, [&] { return solver.BreadthFirst(swapped); });
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(seen), benchmark::Counter::kIsIterationInvariantRate);
}

// The hardest 3x3 layout (31 slides), breadth-first and A*.
const Tiles3x3::State kHardest3x3{8, 6, 7, 2, 5, 4, 3, 0, 1};

void SolverBreadthFirstHardest3x3(benchmark::State& state) {
    PuzzleSolver<Tiles3x3> solver{Tiles3x3{}};
    MeasureSearch(state, [&] { return solver.BreadthFirst(kHardest3x3); });
}

void SolverAStarHardest3x3(benchmark::State& state) {
    PuzzleSolver<Tiles3x3> solver{Tiles3x3{}};
    MeasureSearch(state, [&] { return solver.AStar(kHardest3x3); });
}

}  // namespace

BENCHMARK(SolverBreadthFirstUnsolvable2x4)->Unit(benchmark::kMillisecond);
BENCHMARK(SolverBreadthFirstHardest3x3)->Unit(benchmark::kMillisecond);
BENCHMARK(SolverAStarHardest3x3)->Unit(benchmark::kMillisecond);
