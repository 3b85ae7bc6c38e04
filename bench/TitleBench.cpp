#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/Program.h"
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

// The same in the window, as the program runs: the whole program from its start (the window, the
// font, the tables, the boot scene, its pictures from the raster cache) to the first frame drawn,
// then its exit. SDL's dummy drivers unless the environment names others; the raster cache is
// filled by an untimed first run, as tools/setup.sh fills the player's.
void LaunchToNoticeInWindow(benchmark::State& state) {
    if (!Program::hasWindowBackend()) {
        state.SkipWithError("a build without the window backend");
        return;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir data{"bench"};
    const std::vector<std::string> args = {"--frames",   "1",         "--window",  "540x960", "--no-vsync",
                                           "--data-dir", data.path(), "--content", kContent};
    std::ostringstream out;
    if (Program::Run(args, out, out, nullptr) != Program::kExitOk) state.SkipWithError(out.str().c_str());
    for (auto _ : state) {
        if (Program::Run(args, out, out, nullptr) != Program::kExitOk) state.SkipWithError("the program failed");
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
BENCHMARK(LaunchToNoticeInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TitleSceneLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
