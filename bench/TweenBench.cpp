#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// One tween pass over endless moves, one per object, at a standing clock: every tween is evaluated
// and applied (none moves on), which is the pass's cost without the rest of the frame.
void TweenPass(benchmark::State& state) {
    HeadlessRuntime rt;
    for (int i = 0; i < state.range(0); ++i) {
        Transform& t = GameObject::Create("o" + std::to_string(i)).transform();
        Tweens::LocalMoveX(t, 10, 1 + i * 0.001f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    rt.Step();
    TweenManager& tweens = rt.runtime().tweens();
    const size_t before = AllocationCounter::count();
    for (auto _ : state) tweens.Update();
    state.counters["allocations"] = static_cast<double>(AllocationCounter::count() - before);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

// Whole frames with the same tweens, clock moving.
void FrameWithTweens(benchmark::State& state) {
    HeadlessRuntime rt;
    for (int i = 0; i < 1000; ++i) {
        Transform& t = GameObject::Create("o" + std::to_string(i)).transform();
        Tweens::Scale(t, 2, 0.5f + i * 0.001f).SetLoops(-1, LoopType::Restart);
    }
    rt.Step();
    const size_t before = AllocationCounter::count();
    for (auto _ : state) rt.Step();
    state.counters["allocations"] = static_cast<double>(AllocationCounter::count() - before);
}

}  // namespace

BENCHMARK(TweenPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithTweens)->Unit(benchmark::kMicrosecond);
