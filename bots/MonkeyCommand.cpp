/*
 * Sets up and starts the random player from the command line's options. An unreadable expected log
 * or an unusable data folder ends it before any play; otherwise the filled options go to Monkey,
 * whose exit code is returned and also decides whether a temporary folder is deleted.
 */
#include "bots/MonkeyCommand.h"

#include <ostream>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "bots/Monkey.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

int MonkeyCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    Monkey::Options monkey;
    monkey.session.contentDir = options.contentDir.empty() ? ESCAPE_DEFAULT_CONTENT_DIR : options.contentDir;
    // Before the data folder is made: a run that cannot start leaves no folder behind.
    if (std::string error; !Monkey::ReadExpectedLog(monkey.session.contentDir, monkey.expectedErrors, &error)) {
        err << "escape: " << error << "\n";
        return Program::kExitBadArguments;
    }
    const bool ownFolder = options.dataDir.empty();
    const std::string dataDir = ownFolder ? engine::FileSystem::MakeTempDir("escape-monkey")
                                          : engine::Application::ResolvePersistentDataPath(options.dataDir);
    if (!engine::FileSystem::DirExists(dataDir)) {
        err << "escape: cannot use the data folder '" << (ownFolder ? "(a temporary one)" : options.dataDir) << "'\n";
        // A temporary folder that could not be made is a failed run; a folder the user named is a
        // bad argument.
        return ownFolder ? Program::kExitFailed : Program::kExitBadArguments;
    }
    // Dereferenced without a test, so the caller must have set the frame count.
    monkey.frames = *options.monkeyFrames;
    monkey.seed = options.seed ? *options.seed : std::random_device()();
    monkey.session.dataDir = dataDir;
    // The player and the game's runtime share one seed, so a single number covers both.
    monkey.session.seed = monkey.seed;
    monkey.session.startScene = options.startScene;
    monkey.session.window = !options.headless;
    monkey.session.windowOptions = options;
    const int code = Monkey(monkey).RunCommand(out, dataDir + ".monkey.play");
    if (code != Program::kExitOk) {
        out << "escape: the data folder is kept: " << dataDir << "\n";
    } else if (ownFolder) {
        engine::FileSystem::RemoveDirRecursive(dataDir);
    }
    return code;
}
