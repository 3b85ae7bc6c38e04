/*
 * Feeds small tables of dialogue rows to the dialogue chain check and compares the problems it
 * reports with the exact texts expected. Each case is a list of id and next-id links, turned into
 * rows by the helper; a next id of 0 ends a conversation.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "check/DialogueChainCheck.h"

namespace {

// Rows of (DialogID, NextDialogID).
std::vector<DialogData> Rows(std::initializer_list<std::pair<int, int>> links) {
    std::vector<DialogData> rows;
    for (const auto& [id, next] : links) {
        DialogData row;
        row.DialogID = id;
        row.NextDialogID = next;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(DialogueChainCheck, EveryConversationMustEnd) {
    struct Case {
        const char* name;
        std::vector<DialogData> rows;
        std::vector<std::string> problems;  // "path: message"
    };
    // In the third case 1 and 9 lead into the loop 4, 3, 2, so a single problem is expected, at 2,
    // with the loop written from there: 2 -> 4 -> 3 -> 2. In the duplicate case the second row
    // would loop on itself, but it is ignored, so only the duplicate is reported.
    const Case cases[] = {
        {"chains that end", Rows({{1, 2}, {2, 3}, {3, 0}, {7, 0}}), {}},
        {"a line that comes back to itself",
         Rows({{5, 5}}),
         {"DialogID 5: the conversation never ends: it loops 5 -> 5"}},
        {"a loop reported once, at its lowest line, not at the lines leading into it",
         Rows({{1, 4}, {4, 3}, {3, 2}, {2, 4}, {9, 2}}),
         {"DialogID 2: the conversation never ends: it loops 2 -> 4 -> 3 -> 2"}},
        {"a next line that has no row", Rows({{1, 2}, {2, 40}}), {"DialogID 2: the next line 40 has no row"}},
        {"two loops",
         Rows({{1, 2}, {2, 1}, {3, 4}, {4, 3}}),
         {"DialogID 1: the conversation never ends: it loops 1 -> 2 -> 1",
          "DialogID 3: the conversation never ends: it loops 3 -> 4 -> 3"}},
        {"of two rows with one id the first counts",
         Rows({{1, 0}, {1, 1}}),
         {"DialogID 1: a second row with this DialogID (the first counts)"}},
        {"an empty table", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        for (const engine::LoadProblem& problem : DialogueChainCheck::Check(c.rows, "Dialogue.json")) {
            EXPECT_EQ(problem.file, "Dialogue.json");
            problems.push_back(problem.objectPath + ": " + problem.message);
        }
        // Comparing whole lists makes an extra, missing or reordered problem fail the case.
        EXPECT_EQ(problems, c.problems);
    }
}
