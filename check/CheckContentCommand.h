#pragma once

#include <iosfwd>

namespace engine {
class LogSink;
}
struct CommandLineOptions;

// `escape --check-content`: checks a content folder without playing it (GameContentCheck, and the
// objects the folder's play scripts name: ScriptNameCheck). It never opens a window and never
// touches the player's saves: the run keeps a temporary data folder of its own unless --data-dir
// names one. Each problem and the count go to `out`; of the log only the warnings and errors go to
// `logSink` (the information lines would only get in the way of the report).
class CheckContentCommand {
public:
    CheckContentCommand() = delete;

    // Program::kExitOk when the content holds no error, kExitFailed when it holds one (or the
    // temporary folder cannot be made), kExitBadArguments for a --data-dir that cannot be used.
    static int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err, engine::LogSink* logSink);
};
