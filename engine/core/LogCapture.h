/*
 * Adds itself to the log as a sink when built and removes itself when destroyed, keeping the lines
 * written in between, in arrival order, for Contains and Count to search.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Collects log lines while it lives; tests use it to read what the game logged.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() { Log::AddSink(this); }
    ~LogCapture() override { Log::RemoveSink(this); }
    // A copy would run RemoveSink in its destructor without ever having been added.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The view is copied because its buffer need not outlive the call.
    void Write(LogLevel level, std::string_view line) override { lines.push_back({level, std::string(line)}); }

    bool Contains(std::string_view text) const {
        for (const Line& line : lines)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    size_t Count(LogLevel level) const {
        size_t n = 0;
        for (const Line& line : lines) n += line.level == level;
        return n;
    }

    std::vector<Line> lines;
};

}  // namespace engine
