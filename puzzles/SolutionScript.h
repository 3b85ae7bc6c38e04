#pragma once

#include <string>
#include <string_view>
#include <vector>

// A solution written as a play script: a comment naming the puzzle and the number of moves, then
// one step a line, each waiting for the move's motion to settle before the next, so the scripted
// player plays it through the pointer path like a player would.
class SolutionScript {
public:
    SolutionScript(std::string puzzleName, std::vector<std::string> steps, double settleSeconds);

    const std::vector<std::string>& steps() const { return steps_; }
    std::string Text() const;

private:
    std::string puzzleName_;
    std::vector<std::string> steps_;
    double settleSeconds_;
};
