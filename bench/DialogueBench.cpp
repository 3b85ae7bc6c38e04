#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "bots/PlaySession.h"
#include "dialogue/DialogSystem.h"
#include "persistence/DataManager.h"
#include "tests/TempDir.h"
#include "tests/dialogue/DialogueFixtureComponents.h"

namespace {

constexpr int kLineId = 5060;

// A line of 60 characters, CJK text as the game's lines are (three bytes each).
std::string SixtyCharacters() {
    std::string line;
    for (int i = 0; i < 6; ++i) line += "门后传来轻轻的敲门声";
    return line;
}

// One game frame of the dialogue fixture while a 60-character line types, one character a frame
// (the line restarts, untimed, once it is typed). allocations_per_frame counts the whole game
// frame's, idle_allocations_per_frame those of the same scene with no line up, and
// typing_allocations_per_character the difference: what typing adds for each character (0).
void BM_TypingLineFrame(benchmark::State& state) {
    RegisterDialogueFixtureComponents();
    TempDir data;
    PlaySessionOptions options;
    options.dataDir = data.path();
    options.contentDir = ESCAPE_SOURCE_DIR "/tests/dialogue/content";
    PlaySession session(options);
    if (!session.launched()) {
        state.SkipWithError(session.launchError().c_str());
        return;
    }
    session.StepFrames(2);
    DataManager::dialogDataList.push_back(DialogData{kLineId, 0, 0, "苏", SixtyCharacters(), true, ""});
    DialogSystem& dialog = DialogSystem::Instance();
    dialog.textDefaultSpeed = static_cast<float>(PlaySession::kFrameTime);

    size_t idleAllocations = AllocationCounter::count();
    session.StepFrames(120);
    idleAllocations = AllocationCounter::count() - idleAllocations;

    size_t allocations = 0;
    long frames = 0;
    dialog.Play(kLineId);
    for (auto _ : state) {
        if (!dialog.isDialogue) {
            state.PauseTiming();
            dialog.Close();
            dialog.Play(kLineId);
            state.ResumeTiming();
        }
        const size_t before = AllocationCounter::count();
        session.StepFrames(1);
        allocations += AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    const double idlePerFrame = static_cast<double>(idleAllocations) / 120.0;
    state.counters["idle_allocations_per_frame"] = idlePerFrame;
    state.counters["typing_allocations_per_character"] =
        (static_cast<double>(allocations) - idlePerFrame * static_cast<double>(frames)) / static_cast<double>(frames);
}
BENCHMARK(BM_TypingLineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
