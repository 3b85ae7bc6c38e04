#include "app/Program.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>

#include "app/CommandLine.h"
#include "app/SdlProgram.h"
#include "bots/MonkeyCommand.h"
#include "bots/ScriptCommand.h"
#include "check/GameContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRuntime.h"
#include "persistence/DataManager.h"
#include "util/GameComponentSettings.h"

namespace {

// Keeps a log sink installed for as long as it lives.
class SinkInstall {
public:
    explicit SinkInstall(engine::LogSink* sink) : sink_(sink) {
        if (sink_) engine::Log::AddSink(sink_);
    }
    ~SinkInstall() {
        if (sink_) engine::Log::RemoveSink(sink_);
    }
    SinkInstall(const SinkInstall&) = delete;
    SinkInstall& operator=(const SinkInstall&) = delete;

private:
    engine::LogSink* sink_;
};

int RunHeadless(const CommandLineOptions& options, const engine::RuntimeOptions& runtimeOptions) {
    engine::HeadlessRuntime runtime(runtimeOptions);
    if (std::string error; !Program::LoadGameData(&error)) return Program::kExitFailed;
    if (!Program::LoadStartScene(options)) return Program::kExitFailed;
    const engine::RuntimeOptions& used = runtime.runtime().options();
    engine::Log::Info("escape: headless run; data in \"" + used.persistentDataPath + "\", content in \"" +
                      used.contentRoot + "\", seed " + std::to_string(used.randomSeed) + " (--seed repeats it)");
    int frames = 0;
    while ((!options.frames || frames < *options.frames) && !runtime.platform().quitRequested()) {
        runtime.Step();
        ++frames;
    }
    char gameTime[32];
    std::snprintf(gameTime, sizeof gameTime, "%.2f", runtime.runtime().time());
    engine::Log::Info("escape: ran " + std::to_string(frames) + " frames (" + gameTime + " s of game time)");
    return Program::kExitOk;
}

// The scripted player (--script) plays its script, in a window or headless, and exits.
int RunScript(const CommandLineOptions& options, std::ostream& out, std::ostream& err, engine::LogSink* logSink) {
    SinkInstall install(logSink);
    return ScriptCommand::Run(options, out, err);
}

// A folder of its own under the system's temporary folder, removed with everything in it when it goes.
class ScratchFolder {
public:
    ScratchFolder() : path_(engine::FileSystem::MakeTempDir("escape-check")) {}
    ~ScratchFolder() {
        if (!path_.empty()) engine::FileSystem::RemoveDirRecursive(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Passes on the warnings and errors of the log only.
class WarningsAndErrors : public engine::LogSink {
public:
    explicit WarningsAndErrors(engine::LogSink* sink) : sink_(sink) {}
    void Write(engine::LogLevel level, std::string_view line) override {
        if (level != engine::LogLevel::Info) sink_->Write(level, line);
    }

private:
    engine::LogSink* sink_;
};

// --check-content: never a window, and never the player's saves (a data folder of its own unless
// --data-dir names one). Each problem and the count go to `out`, the log's warnings and errors to
// the sink (its information lines would only get in the way of the report).
int CheckContent(const CommandLineOptions& options, std::ostream& out, std::ostream& err, engine::LogSink* logSink) {
    std::optional<ScratchFolder> scratch;
    if (options.dataDir.empty()) scratch.emplace();
    const std::string dataDir = scratch ? scratch->path() : options.dataDir;
    if (!engine::FileSystem::DirExists(dataDir)) {
        err << "escape: cannot use the data folder '" << dataDir << "'\n";
        return scratch ? Program::kExitFailed : Program::kExitBadArguments;
    }
    std::optional<WarningsAndErrors> filter;
    if (logSink) filter.emplace(logSink);
    SinkInstall install(filter ? &*filter : nullptr);
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.persistentDataPath = dataDir;
    runtimeOptions.contentRoot = options.contentDir.empty() ? ESCAPE_DEFAULT_CONTENT_DIR : options.contentDir;
    runtimeOptions.randomSeed = options.seed.value_or(0);
    RegisterGameComponentSettings();
    engine::HeadlessRuntime runtime(runtimeOptions);
    GameContentCheck check;
    const GameContentCheck::Result result = check.Run();
    for (const engine::LoadProblem& problem : result.problems) out << problem.ToString() << "\n";
    out << result.Summary() << "\n";
    return result.problems.empty() ? Program::kExitOk : Program::kExitFailed;
}

}  // namespace

int Program::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, engine::LogSink* logSink) {
    CommandLineOptions options;
    try {
        options = CommandLine::Parse(args);
    } catch (const CommandLineError& e) {
        err << "escape: " << e.what() << "\n\n" << CommandLine::Usage();
        return kExitBadArguments;
    }
    if (options.help) {
        out << CommandLine::Usage();
        return kExitOk;
    }
    if (!options.contentDir.empty() && !engine::FileSystem::DirExists(options.contentDir)) {
        err << "escape: --content: no directory '" << options.contentDir << "'\n";
        return kExitBadArguments;
    }
    if (options.checkContent) return CheckContent(options, out, err, logSink);
    if (options.displayCheck) return SdlProgram::WindowAvailable() ? kExitOk : kExitFailed;
    if (!options.scriptPath.empty()) return RunScript(options, out, err, logSink);
    if (options.monkeyFrames) return MonkeyCommand::Run(options, out, err);
    if (!options.headless && !hasWindowBackend()) {
        out << CommandLine::Usage() << "\nThis build runs the game without a window only: start it with --headless.\n";
        return kExitOk;
    }

    SinkInstall install(logSink);
    engine::RuntimeOptions runtimeOptions;
    // In a window the data folder defaults to SDL's folder for the game (the app's storage on Android).
    const std::string dataDir =
        options.dataDir.empty() && !options.headless ? SdlProgram::DefaultDataPath() : options.dataDir;
    runtimeOptions.persistentDataPath = engine::Application::ResolvePersistentDataPath(dataDir);
    if (!engine::FileSystem::DirExists(runtimeOptions.persistentDataPath)) {
        err << "escape: cannot use the data folder '" << runtimeOptions.persistentDataPath << "'\n";
        return options.dataDir.empty() ? kExitFailed : kExitBadArguments;
    }
    runtimeOptions.contentRoot = options.contentDir.empty() ? ESCAPE_DEFAULT_CONTENT_DIR : options.contentDir;
    runtimeOptions.randomSeed = options.seed ? *options.seed : std::random_device()();
    RegisterGameComponentSettings();
    if (options.rasterise) return SdlProgram::Rasterise(runtimeOptions, out);
    if (options.headless) return RunHeadless(options, runtimeOptions);
    return SdlProgram::Run(options, runtimeOptions, err);
}

bool Program::LoadGameData(std::string* error) {
    try {
        DataManager::LoadTables();
        return true;
    } catch (const std::exception& e) {
        *error = e.what();
        engine::Log::Error("escape: the game cannot start: " + *error);
        return false;
    }
}

bool Program::LoadStartScene(const CommandLineOptions& options) {
    // Without --scene the game starts where a player's does: at the boot scene, build index 0.
    if (options.startScene.empty()) return engine::SceneManager::LoadScene(0);
    if (engine::SceneManager::LoadScene(options.startScene)) {
        engine::Log::Info("escape: starting in the scene \"" + options.startScene + "\"");
        return true;
    }
    engine::Log::Error("escape: --scene: cannot start in the scene \"" + options.startScene + "\"; " +
                       BuildSceneList());
    return false;
}

std::string Program::BuildSceneList() {
    const auto& scenes = engine::SceneManager::buildSettings().scenes();
    if (scenes.empty()) return "the build has no scenes";
    std::string list = "the scenes of the build are:";
    for (const auto& scene : scenes) list += " " + scene.name;
    return list;
}
