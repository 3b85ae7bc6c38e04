#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bots/ScriptStep.h"

// A script that cannot be read: the line (0 for the file itself) and what is wrong with it.
class ScriptParseError : public std::runtime_error {
public:
    ScriptParseError(int line, const std::string& reason)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason),
          line_(line),
          reason_(reason) {}
    int line() const { return line_; }
    // What is wrong, without the line.
    const std::string& reason() const { return reason_; }

private:
    int line_;
    std::string reason_;
};

// Reads the scripts of the scripted player (files ending in ".play"): one step a line, `#` starts a
// comment outside quotes, blank lines are skipped, words are separated by spaces, and a word with
// spaces or a leading `#` is written in double quotes (`\"` and `\\` inside them stand for a quote
// and a backslash). The steps and conditions are those of ScriptStep and ScriptCondition.
class ScriptParser {
public:
    ScriptParser() = delete;

    // Throws ScriptParseError at the first line that is not a step.
    static std::vector<ScriptStep> Parse(std::string_view text);
    // The same for a file; a file that cannot be read throws ScriptParseError with line 0 ("cannot
    // read the file: <reason>").
    static std::vector<ScriptStep> ParseFile(const std::string& path);
};
