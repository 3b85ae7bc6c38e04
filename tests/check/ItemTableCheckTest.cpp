/*
 * Runs the item table check on small hand-made tables and compares its problems with the exact
 * texts expected. The cases cover the two interaction types whose target is a list of item ids,
 * "split" and "combine", and ids that occur twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/ItemTableCheck.h"

namespace {

// The defaults make a plain item that refers to nothing, used where a case only needs the id to
// exist.
ItemData Item(int id, const char* type = "", const char* target = "") {
    ItemData row;
    row.ID = id;
    row.InteractType = type;
    row.InteractTarget = target;
    return row;
}

}  // namespace

TEST(ItemTableCheck, CombinationsAndSplitsNameItemsOfTheTable) {
    struct Case {
        const char* name;
        std::vector<ItemData> rows;
        std::vector<std::string> problems;  // "path: message"
    };
    // A split target lists ids, as in "2,3"; a combine target lists pairs, so "3=4,5=6" has
    // ingredients 3 and 5 with results 4 and 6, and all four must be rows. A malformed list gives
    // one problem for the whole text: "2;3" is not also reported for the absent items 2 and 3. Any
    // other type leaves the target unread, so "7" passes without an item 7.
    const Case cases[] = {
        {"well-formed lists of known items",
         {Item(1, "split", "2,3"), Item(2, "combine", "3=4,5=6"), Item(3), Item(4), Item(5), Item(6)},
         {}},
        {"other types name nothing", {Item(1, "event", "whatever"), Item(2, "", "7")}, {}},
        {"a split part that is no item",
         {Item(1, "split", "2,9"), Item(2)},
         {"ID 1: the split part 9 is not in ItemData"}},
        {"an unknown ingredient and result",
         {Item(1, "combine", "8=9")},
         {"ID 1: the ingredient 8 is not in ItemData", "ID 1: the result 9 is not in ItemData"}},
        {"a combination without its result",
         {Item(1, "combine", "2"), Item(2)},
         {"ID 1: InteractTarget \"2\" is not a list of ingredientId=resultId entries separated by \",\""}},
        {"a trailing separator",
         {Item(1, "split", "2,"), Item(2)},
         {"ID 1: InteractTarget \"2,\" is not a list of item ids separated by \",\""}},
        {"another separator",
         {Item(1, "split", "2;3")},
         {"ID 1: InteractTarget \"2;3\" is not a list of item ids separated by \",\""}},
        {"an empty list",
         {Item(1, "split", "")},
         {"ID 1: InteractTarget \"\" is not a list of item ids separated by \",\""}},
        {"one id twice", {Item(1), Item(2), Item(1)}, {"ID 1: a second row with this ID (the first counts)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        for (const engine::LoadProblem& problem : ItemTableCheck::Check(c.rows, "Items.json")) {
            EXPECT_EQ(problem.file, "Items.json");
            problems.push_back(problem.objectPath + ": " + problem.message);
        }
        // The order counts too: the unknown ingredient 8 is expected before its result 9.
        EXPECT_EQ(problems, c.problems);
    }
}
