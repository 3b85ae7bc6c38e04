#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Records every log line of a play session while it lives, and counts the errors. While muted (a
// kill's teardown: a phone's app logs nothing once it is killed) lines are neither recorded nor
// counted.
class LogRecorder : public engine::LogSink {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogRecorder() { engine::Log::AddSink(this); }
    ~LogRecorder() override { engine::Log::RemoveSink(this); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    void Write(engine::LogLevel level, std::string_view line) override;

    const std::vector<Line>& lines() const { return lines_; }
    size_t errorCount() const { return errorCount_; }
    bool Contains(std::string_view part) const;
    bool Matches(const std::regex& pattern) const;
    // The error lines from `firstLine` on (an index into lines()), for a caller that checks each
    // step's new lines.
    std::vector<std::string> ErrorsSince(size_t firstLine) const;

    // Drops nothing already recorded; lines written while muted are lost.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

private:
    std::vector<Line> lines_;
    size_t errorCount_ = 0;
    bool muted_ = false;
};
