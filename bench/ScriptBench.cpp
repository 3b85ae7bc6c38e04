#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "engine/core/FileSystem.h"
#include "tests/bots/ProbeComponents.h"

namespace {

// Plays a content script headless on a new session each time, launch included. The counter
// "simulated" is seconds of game time per wall second: how many times faster than real time the
// scripted player runs.
void PlayScript(benchmark::State& state, const std::string& script, const std::string& content) {
    RegisterProbeComponents();
    const std::vector<ScriptStep> steps = ScriptParser::ParseFile(script);
    const std::string data = engine::FileSystem::MakeTempDir("escape-bench");
    double simulated = 0;
    for (auto _ : state) {
        std::ostringstream out;
        PlaySessionOptions options;
        options.dataDir = data;
        options.contentDir = content;
        PlaySession session(options);
        ScriptPlayer player(session, out, out);
        const ScriptResult result = player.Play(steps);
        if (!result.passed) state.SkipWithError(result.failure.c_str());
        simulated += result.simulatedSeconds;
    }
    state.counters["simulated"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}

void ProbeScript(benchmark::State& state) {
    const std::string folder = std::string(ESCAPE_SOURCE_DIR) + "/tests/bots/content-probe";
    PlayScript(state, folder + "/Probe.play", folder);
}

void BootScript(benchmark::State& state) {
    const std::string folder = std::string(ESCAPE_SOURCE_DIR) + "/content";
    PlayScript(state, folder + "/Scenes/Boot.play", folder);
}

}  // namespace

BENCHMARK(ProbeScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BootScript)->Unit(benchmark::kMillisecond);
