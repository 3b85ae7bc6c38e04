#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vector3(0.001f, 0, 0)); }
};

void FrameWithObjects(benchmark::State& state) {
    HeadlessRuntime rt;
    for (int i = 0; i < 1000; ++i) GameObject::Create("o" + std::to_string(i)).AddComponent<Spinner>();
    rt.Step();
    for (auto _ : state) rt.Step();
}

}  // namespace

BENCHMARK(FrameWithObjects)->Unit(benchmark::kMicrosecond);
