#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "tests/TempDir.h"
#include "tests/bots/TestContentComponents.h"

namespace {

// Plays a content script headless, each time on a new session (its launch timed too) in an empty
// data folder, as a fresh install plays it. The counter "sim_per_wall" is seconds of game time per
// wall second: how many times faster than real time the scripted player runs.
void PlayScript(benchmark::State& state, const std::string& content, const std::string& script) {
    RegisterTestContentComponents();
    const std::vector<ScriptStep> steps = ScriptParser::ParseFile(content + "/" + script);
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir data{"bench"};
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = content;
        if (!steps.empty() && steps.front().kind == ScriptStep::Kind::StartIn) options.startScene = steps.front().scene;
        std::ostringstream out;
        state.ResumeTiming();
        PlaySession session(options);
        ScriptPlayer player(session, out, out);
        const ScriptResult result = player.Play(steps);
        if (!result.passed) state.SkipWithError(result.failure.c_str());
        simulated += result.simulatedSeconds;
    }
    // With real time, kIsRate divides by the wall seconds of the timed part.
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void ProbeScript(benchmark::State& state) {
    PlayScript(state, ESCAPE_SOURCE_DIR "/tests/bots/content-probe", "Probe.play");
}

void BootScript(benchmark::State& state) { PlayScript(state, ESCAPE_SOURCE_DIR "/content", "Scenes/Boot.play"); }

// The fixture chapter from a fresh install to the open door. The goal is 200.
void FixturePlaythroughScript(benchmark::State& state) {
    PlayScript(state, ESCAPE_SOURCE_DIR "/tests/bots/content", "Playthrough.play");
}

// The guide chapter's fixture from a fresh install to the entry of chapter 1. The goal is 200.
void GuidePlaythroughScript(benchmark::State& state) {
    PlayScript(state, ESCAPE_SOURCE_DIR "/tests/chapters/content-guide", "FreshPlaythrough.play");
}

// The shipped guide chapter, launched in its scene, from a fresh install to the entry of chapter 1.
// The goal is 200.
void ShippedGuidePlaythroughScript(benchmark::State& state) {
    PlayScript(state, ESCAPE_SOURCE_DIR "/content", "Scenes/GuideFreshPlaythrough.play");
}

}  // namespace

BENCHMARK(ProbeScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BootScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FixturePlaythroughScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GuidePlaythroughScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShippedGuidePlaythroughScript)->Unit(benchmark::kMillisecond)->UseRealTime();
