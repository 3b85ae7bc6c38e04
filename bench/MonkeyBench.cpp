#include <benchmark/benchmark.h>

#include <string>

#include "bots/Monkey.h"
#include "tests/TempDir.h"
#include "tests/bots/fixture/FixtureComponentSettings.h"

namespace {

// The random player on a scene where nothing goes on: its own cost per frame (choosing, gestures,
// the checks after each step) on top of the game's. The goal is 20,000 frames a second.
void MonkeyOnAnIdleScene(benchmark::State& state) {
    RegisterFixtureComponentSettings();
    const int frames = static_cast<int>(state.range(0));
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir data;
        Monkey::Options options;
        options.frames = frames;
        options.seed = 9;
        options.session.contentDir = ESCAPE_SOURCE_DIR "/tests/bots/content-faults";
        options.session.dataDir = data.path();
        options.session.startScene = "Idle";
        Monkey monkey(options);
        state.ResumeTiming();
        const Monkey::Run run = monkey.Play();
        if (run.failed()) state.SkipWithError(run.fault.message.c_str());
        played += run.frames;
    }
    state.counters["frames_per_second"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(MonkeyOnAnIdleScene)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
