#pragma once

#include <iosfwd>

struct CommandLineOptions;
class PlaySession;

// `escape --script FILE`: reads the script, launches the game on a play session (in a window, or
// headless with --headless) and plays it. Without --data-dir the run has a new empty data folder of
// its own under the system's temporary folder, removed when the script passes and kept (and named)
// when it fails, so a run never touches the player's saves. With --snapshot FILE (a window only) the
// last frame of a passed script is saved as that PNG.
class ScriptCommand {
public:
    ScriptCommand() = delete;

    // The program's exit code: Program::kExitOk when every step passed, kExitFailed at the first
    // step that failed (or a game that did not start), kExitBadArguments for a script that cannot be
    // read or parsed (its line and what is wrong go to `err`).
    static int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

private:
    static bool SaveSnapshot(PlaySession& session, const CommandLineOptions& options, std::ostream& out,
                             std::ostream& err);
};
