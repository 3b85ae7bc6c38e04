/*
 * Runs the content checks in a headless runtime and turns the result into report lines and an exit
 * code. Run settles the data folder first, then hooks up the caller's log sink, and only then
 * starts the runtime, because both guard objects must outlive it. Locals go in reverse order: the
 * runtime ends, the sink is unhooked, and last the temporary folder is deleted.
 */
#include "check/CheckContentCommand.h"

#include <optional>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "check/GameContentCheck.h"
#include "check/ScriptNameCheck.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRuntime.h"
#include "util/GameComponentSettings.h"

namespace {

// A folder of its own under the system's temporary folder, removed with everything in it when it goes.
class ScratchFolder {
public:
    ScratchFolder() : path_(engine::FileSystem::MakeTempDir("escape-check")) {}
    ~ScratchFolder() {
        // An empty path means no folder was made, so there is nothing to delete.
        if (!path_.empty()) engine::FileSystem::RemoveDirRecursive(path_);
    }
    // A copy would delete the same folder a second time, perhaps while the first owner still uses
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Passes the warnings and errors of the log on to `sink` while it lives.
class WarningsAndErrors : public engine::LogSink {
public:
    // The log is handed this object's address, so the object must stay in place, and `sink` must
    // outlive it.
    explicit WarningsAndErrors(engine::LogSink& sink) : sink_(sink) { engine::Log::AddSink(this); }
    ~WarningsAndErrors() override { engine::Log::RemoveSink(this); }
    WarningsAndErrors(const WarningsAndErrors&) = delete;
    WarningsAndErrors& operator=(const WarningsAndErrors&) = delete;

    void Write(engine::LogLevel level, std::string_view line) override {
        if (level != engine::LogLevel::Info) sink_.Write(level, line);
    }

private:
    engine::LogSink& sink_;
};

}  // namespace

int CheckContentCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err,
                             engine::LogSink* logSink) {
    std::optional<ScratchFolder> scratch;
    if (options.dataDir.empty()) scratch.emplace();
    const std::string dataDir = scratch ? scratch->path() : options.dataDir;
    // Covers both a --data-dir that does not exist and a temporary folder that was not made; the
    // exit code below tells the two apart.
    if (!engine::FileSystem::DirExists(dataDir)) {
        err << "escape: cannot use the data folder '" << dataDir << "'\n";
        return scratch ? Program::kExitFailed : Program::kExitBadArguments;
    }
    std::optional<WarningsAndErrors> filter;
    if (logSink) filter.emplace(*logSink);
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.persistentDataPath = dataDir;
    runtimeOptions.contentRoot = options.contentDir.empty() ? ESCAPE_DEFAULT_CONTENT_DIR : options.contentDir;
    runtimeOptions.randomSeed = options.seed.value_or(0);
    RegisterGameComponentSettings();
    engine::HeadlessRuntime runtime(runtimeOptions);
    GameContentCheck check;
    check.AddCheck(ScriptNameCheck(runtimeOptions.contentRoot));
    const GameContentCheck::Result result = check.Run();
    for (const engine::LoadProblem& problem : result.problems) out << problem.ToString() << "\n";
    out << result.Summary() << "\n";
    return result.problems.empty() ? Program::kExitOk : Program::kExitFailed;
}
