/*
 * Keeps log lines in arrival order and searches them linearly, so an index into the list stays
 * valid as later lines are appended.
 */
#include "bots/LogRecorder.h"

void LogRecorder::Write(engine::LogLevel level, std::string_view line) {
    if (muted_) return;
    lines_.push_back({level, std::string(line)});
    if (level == engine::LogLevel::Error) ++errorCount_;
}

bool LogRecorder::Contains(std::string_view part) const {
    for (const Line& line : lines_)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

bool LogRecorder::Matches(const std::regex& pattern) const {
    for (const Line& line : lines_)
        if (std::regex_search(line.text, pattern)) return true;
    return false;
}

std::vector<std::string> LogRecorder::ErrorsSince(size_t firstLine) const {
    std::vector<std::string> errors;
    // A `firstLine` at or past the end skips the loop, so a caller with no new lines gets an empty
    // list.
    for (size_t i = firstLine; i < lines_.size(); ++i)
        if (lines_[i].level == engine::LogLevel::Error) errors.push_back(lines_[i].text);
    return errors;
}
