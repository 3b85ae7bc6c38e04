#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "tests/TempDir.h"
#include "tests/bots/TestContentComponents.h"

namespace {

// The guide fixture relaunched on a full save (every persistent component of the chapter has its
// record: the playthrough to the entry of chapter 1, then the global record pointed back at the
// guide chapter): one iteration is the launch, the entry and the chapter's content instantiated and
// restored, until its manager has been started. The goal for the chapter's own part is 20 ms; this
// times the whole relaunch around it, so it bounds it from above.
// The shipped guide is launched in its own scene (its script's start-in), the fixture's at its entry.
void GuideRelaunchOnAFullSave(benchmark::State& state, const std::string& content, const std::string& script) {
    RegisterTestContentComponents();
    TempDir data{"bench"};
    PlaySessionOptions options;
    options.dataDir = data.path();
    options.contentDir = content;
    const std::vector<ScriptStep> steps = ScriptParser::ParseFile(content + "/" + script);
    if (!steps.empty() && steps.front().kind == ScriptStep::Kind::StartIn) options.startScene = steps.front().scene;
    {
        PlaySession session(options);
        std::ostringstream out;
        ScriptPlayer player(session, out, out);
        const ScriptResult result = player.Play(steps);
        if (!result.passed) {
            state.SkipWithError(result.failure.c_str());
            return;
        }
    }
    const std::string global = data.path() + "/GameDatas/ScenesGlobalManager";
    engine::FileSystem::WriteAllText(global, R"({"currentSceneIndex":2})");
    double framesToChapter = 0;
    for (auto _ : state) {
        PlaySession session(options);
        int frames = 0;
        while (!engine::GameObject::Find("Scene0") && frames < 600) {
            session.StepFrames(1);
            ++frames;
        }
        if (frames == 600) state.SkipWithError("the guide chapter did not load");
        framesToChapter += frames;
    }
    // Frames from the launch to the chapter's content, per relaunch.
    state.counters["frames"] = benchmark::Counter(framesToChapter, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(GuideRelaunchOnAFullSave, Fixture, ESCAPE_SOURCE_DIR "/tests/chapters/content-guide",
                  "FreshPlaythrough.play")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(GuideRelaunchOnAFullSave, Shipped, ESCAPE_SOURCE_DIR "/content", "Scenes/GuideFreshPlaythrough.play")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
