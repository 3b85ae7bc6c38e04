/*
 * Builds play-script text from stored steps: Text writes a header line with the move count, then
 * the steps in their given order.
 */
#include "puzzles/SolutionScript.h"

#include <sstream>
#include <utility>

SolutionScript::SolutionScript(std::string puzzleName, std::vector<std::string> steps, double settleSeconds)
    : puzzleName_(std::move(puzzleName)), steps_(std::move(steps)), settleSeconds_(settleSeconds) {}

std::string SolutionScript::Text() const {
    std::ostringstream out;
    out << "# " << puzzleName_ << ": shortest solution, " << steps_.size() << (steps_.size() == 1 ? " move" : " moves")
        << "\n";
    for (const std::string& step : steps_) {
        out << step << "\n";
        // A settle time of zero or less leaves out the wait lines.
        if (settleSeconds_ > 0) out << "wait " << settleSeconds_ << "\n";
    }
    return out.str();
}
