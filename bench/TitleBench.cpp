#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bots/PlaySession.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/headless/HeadlessRuntime.h"
#include "services/YsCheck.h"
#include "tests/TempDir.h"

namespace {

constexpr const char* kContent = ESCAPE_SOURCE_DIR "/content";

// From the launch of the shipped game (the runtime, the tables, the boot scene) to the end of its
// first frame, which shows the health notice. The goal is 300 ms; a fresh install each time.
void LaunchToNotice(benchmark::State& state) {
    std::optional<TempDir> data;
    std::optional<PlaySession> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        data.reset();
        data.emplace("bench");
        PlaySessionOptions options;
        options.dataDir = data->path();
        options.contentDir = kContent;
        state.ResumeTiming();
        session.emplace(options);
        session->StepFrames(1);
        if (!engine::GameObject::Find("Canvas/Notice")) state.SkipWithError("the first frame shows no notice");
    }
}

// Loading the title scene "SceneEnter" into a running game up to the end of its first frame: its
// objects, their pictures' descriptors, the global manager's record, the title controller. The goal
// is 50 ms. Each load is into a game just launched, as after the boot scene.
void TitleSceneLoad(benchmark::State& state) {
    TempDir data{"bench"};
    std::optional<engine::HeadlessRuntime> runtime;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.reset();
        engine::RuntimeOptions options;
        options.contentRoot = kContent;
        options.persistentDataPath = data.path();
        runtime.emplace(options);
        state.ResumeTiming();
        engine::SceneManager::LoadScene("SceneEnter");
        runtime->StepFrames(1, 1.0 / 60);
        if (!engine::GameObject::Find("Title/StartButton")) state.SkipWithError("the title did not load");
    }
}

}  // namespace

BENCHMARK(LaunchToNotice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TitleSceneLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
