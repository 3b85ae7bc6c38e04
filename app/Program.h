#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class LogSink;
}
struct CommandLineOptions;

// The program `escape`: reads its command line and runs the game.
class Program {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadArguments = 2;

    // Runs with the arguments after the program's name and returns the exit code. Usage and
    // argument errors go to `out` and `err`; the game's log goes to `logSink` while the game runs
    // (none when it is null).
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   engine::LogSink* logSink);

    // Loads what the game cannot run without (its tables) into the running runtime; false (logged)
    // with the reason in `error` when it cannot. Headless, the run then ends with kExitFailed; in a
    // window the reason is shown on screen until the player closes it, and the exit code is
    // kExitFailed too.
    static bool LoadGameData(std::string* error);

    // Loads the scene named by --scene, else the boot scene (build index 0), into the running
    // runtime; false (logged, with the build's scene names) when it cannot.
    static bool LoadStartScene(const CommandLineOptions& options);
    // "the scenes of the build are: Boot SceneEnter ...", for a --scene that names none of them.
    static std::string BuildSceneList();

    // Whether this build has the window backend (without it the game runs with --headless only).
    static bool hasWindowBackend();
};
