#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "flow/ScenesGlobalManager.h"
#include "media/AssetsManager.h"
#include "tests/TempDir.h"
#include "tests/bots/TestContentComponents.h"

namespace {

// The guide fixture relaunched on a full save (every persistent component of the chapter has its
// record: the playthrough to the entry of chapter 1, then the global record pointed back at the
// guide chapter): one iteration is the launch, the entry and the chapter's content instantiated and
// restored, until its manager has been started. The goal for the chapter's own part is 20 ms; this
// times the whole relaunch around it, so it bounds it from above.
// The shipped guide is launched in its own scene (its script's start-in), the fixture's at its entry.
// Plays the chapter's playthrough once so that every persistent component of it has its record,
// then points the global record back at the guide chapter. False (the benchmark skipped) when the
// playthrough fails.
bool PrepareFullSave(benchmark::State& state, PlaySessionOptions& options, const std::string& content,
                     const std::string& script, const TempDir& data) {
    RegisterTestContentComponents();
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
            return false;
        }
    }
    const std::string global = data.path() + "/GameDatas/ScenesGlobalManager";
    engine::FileSystem::WriteAllText(global, R"({"currentSceneIndex":2})");
    return true;
}

// Steps the session until the chapter's content is there; the frames it took, or -1.
int StepUntilTheChapterIsThere(PlaySession& session) {
    for (int frames = 0; frames < 600; ++frames) {
        if (engine::GameObject::Find("Scene0")) return frames;
        session.StepFrames(1);
    }
    return -1;
}

void GuideRelaunchOnAFullSave(benchmark::State& state, const std::string& content, const std::string& script) {
    TempDir data{"bench"};
    PlaySessionOptions options;
    if (!PrepareFullSave(state, options, content, script, data)) return;
    double framesToChapter = 0;
    for (auto _ : state) {
        PlaySession session(options);
        const int frames = StepUntilTheChapterIsThere(session);
        if (frames < 0) state.SkipWithError("the guide chapter did not load");
        framesToChapter += frames;
    }
    // Frames from the launch to the chapter's content, per relaunch.
    state.counters["frames"] = benchmark::Counter(framesToChapter, benchmark::Counter::kAvgIterations);
}

// The shipped guide's content alone on a full save, in a running game: the template instantiated
// from its bundle (already read, as on every entry after the first) and every persistent component
// restored by the chapter's start, with the frames until the bundle answers. Taking the old copy
// away is not timed.
void GuideContentLoadOnAFullSave(benchmark::State& state) {
    TempDir data{"bench"};
    PlaySessionOptions options;
    if (!PrepareFullSave(state, options, ESCAPE_SOURCE_DIR "/content", "Scenes/GuideFreshPlaythrough.play", data))
        return;
    PlaySession session(options);
    if (StepUntilTheChapterIsThere(session) < 0) {
        state.SkipWithError("the guide chapter did not load");
        return;
    }
    session.StepFrames(2);
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject::Destroy(engine::GameObject::Find("Scene0"));
        session.StepFrames(1);
        state.ResumeTiming();
        bool started = false;
        AssetsManager::AbLoadScene(0, [&started] {
            ScenesGlobalManager::GetCurrentSceneManager();
            started = true;
        });
        // The bundle answers the request on a later frame, as in the game.
        for (int frames = 0; !started && frames < 10; ++frames) session.StepFrames(1);
        if (!started) state.SkipWithError("the guide's content did not load");
    }
}

}  // namespace

BENCHMARK_CAPTURE(GuideRelaunchOnAFullSave, Fixture, ESCAPE_SOURCE_DIR "/tests/chapters/content-guide",
                  "FreshPlaythrough.play")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(GuideRelaunchOnAFullSave, Shipped, ESCAPE_SOURCE_DIR "/content", "Scenes/GuideFreshPlaythrough.play")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(GuideContentLoadOnAFullSave)->Unit(benchmark::kMillisecond)->UseRealTime();
