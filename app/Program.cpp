/*
 * Takes the program from its arguments to an exit code. Program::Run() parses them and tries the
 * modes in a fixed order; help, the content check, the display check, the script and the random
 * player return before any data folder or seed is worked out here. Rasterising, headless and
 * window runs share that setup. LoadGameData() and LoadStartScene() act on a running runtime, so
 * RunHeadless() and SdlProgram::Run() call them in that order after creating one.
 */
#include "app/Program.h"

#include <cstdio>
#include <ostream>
#include <random>

#include "app/CommandLine.h"
#include "app/SdlProgram.h"
#include "bots/MonkeyCommand.h"
#include "bots/ScriptCommand.h"
#include "check/CheckContentCommand.h"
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
    // A null sink is allowed and makes both ends do nothing. The sink is not owned and must
    // outlive this object, which passes it to RemoveSink at the end.
    explicit SinkInstall(engine::LogSink* sink) : sink_(sink) {
        if (sink_) engine::Log::AddSink(sink_);
    }
    ~SinkInstall() {
        if (sink_) engine::Log::RemoveSink(sink_);
    }
    // A copy would remove the sink when it ended, while the first object still counted on it.
    SinkInstall(const SinkInstall&) = delete;
    SinkInstall& operator=(const SinkInstall&) = delete;

private:
    engine::LogSink* sink_;
};

int RunHeadless(const CommandLineOptions& options, const engine::RuntimeOptions& runtimeOptions) {
    // Has to exist before the tables and the scene are loaded, since both go into the running
    // runtime.
    engine::HeadlessRuntime runtime(runtimeOptions);
    // The reason is not used here because LoadGameData() has already logged it.
    if (std::string error; !Program::LoadGameData(&error)) return Program::kExitFailed;
    if (!Program::LoadStartScene(options)) return Program::kExitFailed;
    const engine::RuntimeOptions& used = runtime.runtime().options();
    engine::Log::Info("escape: headless run; data in \"" + used.persistentDataPath + "\", content in \"" +
                      used.contentRoot + "\", seed " + std::to_string(used.randomSeed) + " (--seed repeats it)");
    int frames = 0;
    // Without --frames only a quit request ends the loop. With --frames 3 it steps at counts 0, 1
    // and 2; a quit requested during a step takes effect before the next one.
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
    // Tested before the modes are told apart, so a wrong folder gives the same error for a check,
    // a script or a normal run.
    if (!options.contentDir.empty() && !engine::FileSystem::DirExists(options.contentDir)) {
        err << "escape: --content: no directory '" << options.contentDir << "'\n";
        return kExitBadArguments;
    }
    if (options.checkContent) return CheckContentCommand::Run(options, out, err, logSink);
    if (options.displayCheck) return SdlProgram::WindowAvailable() ? kExitOk : kExitFailed;
    if (!options.scriptPath.empty()) return RunScript(options, out, err, logSink);
    // The random player reports the error lines it finds itself; thousands of frames of the game's
    // own log would bury that report, so it gets no sink.
    if (options.monkeyFrames) return MonkeyCommand::Run(options, out, err);
    if (!options.headless && !hasWindowBackend()) {
        out << CommandLine::Usage() << "\nThis build runs the game without a window only: start it with --headless.\n";
        return kExitOk;
    }

    // Lives until Run() returns, so it covers the whole game run started by the return statements
    // below.
    SinkInstall install(logSink);
    engine::RuntimeOptions runtimeOptions;
    // In a window the data folder defaults to SDL's folder for the game (the app's storage on Android).
    const std::string dataDir =
        options.dataDir.empty() && !options.headless ? SdlProgram::DefaultDataPath() : options.dataDir;
    runtimeOptions.persistentDataPath = engine::Application::ResolvePersistentDataPath(dataDir);
    if (!engine::FileSystem::DirExists(runtimeOptions.persistentDataPath)) {
        err << "escape: cannot use the data folder '" << runtimeOptions.persistentDataPath << "'\n";
        // A folder the user named counts as a bad argument (2), an unusable default one as a
        // failed run (1).
        return options.dataDir.empty() ? kExitFailed : kExitBadArguments;
    }
    runtimeOptions.contentRoot = options.contentDir.empty() ? ESCAPE_DEFAULT_CONTENT_DIR : options.contentDir;
    // Drawn only when no seed was given; the run logs the number, so it can be passed to --seed
    // later.
    runtimeOptions.randomSeed = options.seed ? *options.seed : std::random_device()();
    RegisterGameComponentSettings();
    // Comes before the headless test, so --rasterise wins when both are given.
    if (options.rasterise) return SdlProgram::Rasterise(runtimeOptions, out);
    if (options.headless) return RunHeadless(options, runtimeOptions);
    return SdlProgram::Run(options, runtimeOptions, err);
}

bool Program::LoadGameData(std::string* error) {
    try {
        // Failure arrives as an exception; those derived from std::exception become a false
        // result. The caller's string is written only then, and must not be null.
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
    // Each name brings its own leading space, so scenes A and B give "the scenes of the build are:
    // A B".
    for (const auto& scene : scenes) list += " " + scene.name;
    return list;
}
