#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bots/Monkey.h"
#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "tests/TempDir.h"
#include "tests/bots/fixture/FixtureComponentSettings.h"

namespace {

// The random player on a scene where nothing goes on: its own cost per frame (choosing, gestures,
// the checks after each step) on top of the game's. The goal is 20,000 frames a second.
void BM_MonkeyOnAnIdleScene(benchmark::State& state) {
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
BENCHMARK(BM_MonkeyOnAnIdleScene)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fixture chapter's playthrough script, headless: how many times faster than its simulated
// time it plays (the counter sim_per_wall). The goal is 200.
void BM_FixturePlaythroughScript(benchmark::State& state) {
    RegisterFixtureComponentSettings();
    const std::vector<ScriptStep> steps =
        ScriptParser::ParseFile(ESCAPE_SOURCE_DIR "/tests/bots/content/Playthrough.play");
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir data;
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = ESCAPE_SOURCE_DIR "/tests/bots/content";
        std::ostringstream out;
        state.ResumeTiming();
        PlaySession session(options);
        ScriptPlayer player(session, out, out);
        const ScriptResult result = player.Play(steps);
        if (!result.passed) state.SkipWithError(result.failure.c_str());
        simulated += session.simulatedSeconds();
    }
    // With real time, kIsRate divides by the wall seconds of the timed part.
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FixturePlaythroughScript)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
