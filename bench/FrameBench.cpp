#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "util/MyTimerManager.h"

using namespace engine;

namespace {

// A typical per-frame script: reads and writes its transform.
class Drifter : public Component {
public:
    void Update() override {
        Vector3 p = transform().localPosition();
        p.x += 0.001f;
        transform().SetLocalPosition(p);
    }
};

// One frame of 1,000 updating objects, 1,000 running tweens and 1,000 pending timers.
void FrameOfAThousandObjectsTweensAndTimers(benchmark::State& state) {
    HeadlessRuntime rt;
    for (int i = 0; i < 1000; ++i) {
        GameObject& go = GameObject::Create("o" + std::to_string(i));
        go.AddComponent<Drifter>();
        Tweens::LocalMoveY(go.transform(), 5.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
        MyTimerManager::DelayOnce(go, 1e9f, [] {});
    }
    rt.Step();
    for (auto _ : state) rt.Step();
    state.counters["tweens"] = static_cast<double>(rt.runtime().tweens().activeCount());
}

// The same frame with objects only, to see what the tween manager adds.
void FrameOfAThousandObjects(benchmark::State& state) {
    HeadlessRuntime rt;
    for (int i = 0; i < 1000; ++i) GameObject::Create("o" + std::to_string(i)).AddComponent<Drifter>();
    rt.Step();
    for (auto _ : state) rt.Step();
}

}  // namespace

BENCHMARK(FrameOfAThousandObjectsTweensAndTimers)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfAThousandObjects)->Unit(benchmark::kMicrosecond);
