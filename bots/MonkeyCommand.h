#pragma once

#include <iosfwd>

struct CommandLineOptions;

// `escape --monkey N --seed S`: the random player (Monkey) on a play session, in a window or headless
// with --headless. Without --data-dir the run has a new empty data folder of its own under the
// system's temporary folder, removed when the run passes and kept (and named) when it finds a fault;
// the fault's reproduction is written beside the data folder as "<folder>.monkey.play".
class MonkeyCommand {
public:
    MonkeyCommand() = delete;

    // The program's exit code: Program::kExitOk when no fault was found, kExitFailed for a fault,
    // kExitBadArguments for a data folder that cannot be used or an ExpectedLog.txt that cannot be
    // read.
    static int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
};
