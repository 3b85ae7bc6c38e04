/*
 * Plays a script file against a new launch of the game and turns the result into messages and an
 * exit code. The script is parsed and the options are checked before a data folder or a session
 * exists; then the session launches, the player runs the steps, and a snapshot is taken while the
 * game is still alive. A temporary folder is removed only after the session has ended, and only if
 * everything passed.
 */
#include "bots/ScriptCommand.h"

#include <memory>
#include <ostream>
#include <random>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "bots/PlaySession.h"
#include "bots/ScriptParser.h"
#include "bots/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

// The last frame of a passed script, as the window showed it.
bool ScriptCommand::SaveSnapshot(PlaySession& session, const CommandLineOptions& options, std::ostream& out,
                                 std::ostream& err) {
    std::string base = options.snapshotPath;
    // SaveScreen adds the extension itself, so "end.png" is cut to "end" to avoid "end.png.png"; a
    // path without it stays as it is.
    if (base.ends_with(".png")) base.resize(base.size() - 4);
    const std::string written = session.SaveScreen(base);
    if (written.empty()) {
        err << "escape: the last frame could not be saved in " << options.snapshotPath << "\n";
        return false;
    }
    out << "escape: the last frame is saved in " << written << std::endl;
    return true;
}

int ScriptCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<ScriptStep> steps;
    try {
        steps = ScriptParser::ParseFile(options.scriptPath);
    } catch (const ScriptParseError& e) {
        err << "escape: --script " << options.scriptPath << ": " << e.what() << "\n";
        return Program::kExitBadArguments;
    }
    std::string startScene = options.startScene;
    // Only a first step of this kind sets the start scene. It may repeat the scene given by
    // --scene but not contradict it, and it decides when --scene is absent.
    if (!steps.empty() && steps.front().kind == ScriptStep::Kind::StartIn) {
        if (!startScene.empty() && startScene != steps.front().scene) {
            err << "escape: --script " << options.scriptPath << ": it starts in the scene '" << steps.front().scene
                << "', --scene asks for '" << startScene << "'\n";
            return Program::kExitBadArguments;
        }
        startScene = steps.front().scene;
    }
    if (!options.snapshotPath.empty() && options.headless) {
        err << "escape: --snapshot saves a frame of the window: it cannot go with --headless\n";
        return Program::kExitBadArguments;
    }
    const bool ownFolder = options.dataDir.empty();
    const std::string dataDir = ownFolder ? engine::FileSystem::MakeTempDir("escape-script")
                                          : engine::Application::ResolvePersistentDataPath(options.dataDir);
    if (!engine::FileSystem::DirExists(dataDir)) {
        err << "escape: cannot use the data folder '" << (ownFolder ? "(a temporary one)" : options.dataDir) << "'\n";
        return ownFolder ? Program::kExitFailed : Program::kExitBadArguments;
    }
    PlaySessionOptions sessionOptions;
    sessionOptions.dataDir = dataDir;
    sessionOptions.contentDir = options.contentDir;
    // Without --seed a random one is drawn; it is printed below, so that run can be repeated too.
    sessionOptions.seed = options.seed ? *options.seed : std::random_device()();
    sessionOptions.startScene = startScene;
    sessionOptions.window = !options.headless;
    sessionOptions.windowOptions = options;

    // Held by pointer so that the session can be destroyed before the folder is removed.
    auto session = std::make_unique<PlaySession>(sessionOptions);
    if (!session->launched()) {
        err << "escape: the game did not start: " << session->launchError() << "\n";
        if (ownFolder) err << "escape: the data folder is kept: " << dataDir << "\n";
        return Program::kExitFailed;
    }
    out << "escape: playing " << options.scriptPath << " (" << steps.size() << " steps, seed " << sessionOptions.seed
        << " (--seed repeats it), data in \"" << dataDir << "\")" << std::endl;
    ScriptPlayer player(*session, out, err);
    // A sibling of the data folder, not a file inside it: "/tmp/run" gives "/tmp/run-failure".
    player.SetFailureDumpBase(dataDir + "-failure");
    const ScriptResult result = player.Play(steps);
    // The tests short-circuit: a failed script or an absent --snapshot counts as saved, so
    // SaveSnapshot runs only for a passed script that asked for it. A snapshot that cannot be
    // saved turns the pass into a failed run.
    const bool snapshotSaved =
        !result.passed || options.snapshotPath.empty() || SaveSnapshot(*session, options, out, err);
    // The game ends before its folder goes.
    session.reset();
    if (!result.passed || !snapshotSaved) {
        if (ownFolder) err << "escape: the data folder is kept: " << dataDir << "\n";
        return Program::kExitFailed;
    }
    out << ScriptPlayer::Summary(result) << std::endl;
    if (!snapshotSaved) return Program::kExitFailed;
    if (ownFolder) engine::FileSystem::RemoveDirRecursive(dataDir);
    return Program::kExitOk;
}
