#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// A looping idle of a room object: it bobs, turns and pulses over two seconds, smoothly.
constexpr const char* kIdle = R"({"states": [{"name": "Idle", "clip": "idle"}],
    "clips": [{"name": "idle", "length": 2, "loop": true, "tracks": [
        {"property": "localPosition", "interpolation": "Smooth",
         "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 12]}, {"time": 2, "value": [0, 0]}]},
        {"property": "localEulerAngles",
         "keys": [{"time": 0, "value": [0, 0, -3]}, {"time": 1, "value": [0, 0, 3]}, {"time": 2, "value": [0, 0, -3]}]},
        {"property": "CanvasGroup.alpha",
         "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.6}, {"time": 2, "value": 1}]}]}]})";

// Whole headless frames of 1/60 s with N animators playing that idle (the frame's other phases
// have nothing to do, so the time is the animators' pass).
void FrameWithAnimators(benchmark::State& state) {
    HeadlessRuntime rt;
    LogCapture quiet;
    const std::unique_ptr<AnimatorController> controller = AnimatorController::Parse(kIdle, "Idle", "bench");
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& object = GameObject::Create("o" + std::to_string(i));
        object.AddComponent<CanvasGroup>();
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(controller.get());
        animator.SetSpeed(1 + i * 0.001f);
    }
    rt.Step();
    for (auto _ : state) rt.Step();
    state.counters["animators"] = static_cast<double>(state.range(0));
    state.counters["per_animator_ns"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithAnimators)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
