/*
 * Checks the links between dialogue rows, where each id leads to one next id or ends with 0. Check
 * maps the ids first, then reports links to nowhere, then walks from each id and marks what it
 * passed, so that each loop is reported once.
 */
#include "check/DialogueChainCheck.h"

#include <algorithm>
#include <map>

namespace {

std::string LineName(int id) { return "DialogID " + std::to_string(id); }

}  // namespace

std::vector<engine::LoadProblem> DialogueChainCheck::Check(const std::vector<DialogData>& rows,
                                                           const std::string& file) {
    std::map<int, int> next;  // the first row of each id
    std::vector<engine::LoadProblem> problems;
    for (const DialogData& row : rows)
        if (!next.emplace(row.DialogID, row.NextDialogID).second)
            problems.push_back({file, LineName(row.DialogID), "a second row with this DialogID (the first counts)"});
    for (const auto& [id, to] : next)
        if (to != 0 && !next.contains(to))
            problems.push_back({file, LineName(id), "the next line " + std::to_string(to) + " has no row"});

    enum class State { Unseen, OnPath, Done };
    // Indexing adds an unknown id as Unseen, which works because Unseen is the enum's zero value.
    std::map<int, State> state;
    for (const auto& [start, unused] : next) {
        std::vector<int> path;
        int id = start;
        while (id != 0 && next.contains(id) && state[id] == State::Unseen) {
            state[id] = State::OnPath;
            path.push_back(id);
            id = next.at(id);
        }
        // OnPath can only come from this walk, since earlier walks left their lines Done.
        if (id != 0 && next.contains(id) && state[id] == State::OnPath) {
            const std::vector<int> loop(std::find(path.begin(), path.end(), id), path.end());
            const auto lowest = std::min_element(loop.begin(), loop.end());
            std::string round;
            // With links 1 to 4, 4 to 2 and 2 to 4 the path is 1, 4, 2 and the loop 4, 2; starting
            // at the lowest and closing the round gives 2 -> 4 -> 2.
            for (size_t i = 0; i <= loop.size(); ++i)
                round += (i ? " -> " : "") + std::to_string(loop[(lowest - loop.begin() + i) % loop.size()]);
            problems.push_back({file, LineName(*lowest), "the conversation never ends: it loops " + round});
        }
        for (int seen : path) state[seen] = State::Done;
    }
    return problems;
}
