#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/TempDir.h"
#include "util/GameComponentSettings.h"

namespace {

// A chapter scene of the shipped content loaded and switched to, back and forth between two
// chapters so each load builds a new copy: the scene file and the shared interface it includes
// (Templates/SceneUI, about 115 objects) are read, parsed and built, then the old scene goes
// (the interface kept from the first load stays, as a chapter entered from the title finds it).
void ChapterSceneWithTheSharedInterface(benchmark::State& state) {
    RegisterGameComponentSettings();
    TempDir data{"bench"};
    engine::RuntimeOptions options;
    options.contentRoot = ESCAPE_SOURCE_DIR "/content";
    options.persistentDataPath = data.path();
    engine::HeadlessRuntime rt(options);
    const char* const scenes[] = {"Chapter1", "Chapter2"};
    int next = 0;
    for (auto _ : state) {
        if (!engine::SceneManager::LoadScene(scenes[next])) state.SkipWithError("the chapter scene does not load");
        rt.Step();
        next = 1 - next;
    }
}

}  // namespace

BENCHMARK(ChapterSceneWithTheSharedInterface)->Unit(benchmark::kMillisecond);
