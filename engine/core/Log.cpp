/*
 * Each line is passed synchronously to the registered sinks, which are held as plain pointers: the
 * log never deletes them, so a sink must be removed before it is destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    // A sink may remove itself while writing; iterate over a copy of the (short) list.
    const std::vector<LogSink*> sinks = Sinks();
    for (LogSink* sink : sinks) sink->Write(level, line);
}

void Log::AddSink(LogSink* sink) {
    // Adding a sink twice has no effect, so it gets each line once.
    if (std::find(Sinks().begin(), Sinks().end(), sink) == Sinks().end()) Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) { std::erase(Sinks(), sink); }

void TerminalLogSink::Write(LogLevel level, std::string_view line) {
    // Indexed by LogLevel's value, so the order must match the enum.
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    // The explicit length is needed because a string_view may lack a terminating NUL.
    std::fprintf(out, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
    std::fflush(out);
}

}  // namespace engine
