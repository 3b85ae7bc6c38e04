/*
 * Checks the item table against itself in two passes. Check first collects the IDs, reporting
 * repeats, and then has TargetsOf turn each "combine" or "split" row into a list of named ids to
 * look up among them. The first pass must be complete before the second, because a row may name an
 * item that stands further down.
 */
#include "check/ItemTableCheck.h"

#include <optional>
#include <set>

#include "items/ItemInteractTarget.h"

namespace {

// The ids a target names, with what each is ("the split part"), or nullopt when it is malformed.
struct Named {
    int id;
    // Points at a string literal, so it stays valid however the struct is copied.
    const char* what;
};

// Expects a "combine" or "split" row: whatever is not "split" is read as combinations.
std::optional<std::vector<Named>> TargetsOf(const ItemData& row) {
    std::vector<Named> named;
    if (row.InteractType == "split") {
        const std::optional<std::vector<int>> parts = ItemInteractTarget::SplitParts(row.InteractTarget);
        if (!parts) return std::nullopt;
        for (int part : *parts) named.push_back({part, "the split part"});
        return named;
    }
    const std::optional<std::vector<ItemCombination>> combinations =
        ItemInteractTarget::Combinations(row.InteractTarget);
    if (!combinations) return std::nullopt;
    for (const ItemCombination& entry : *combinations) {
        // Both sides of an entry must exist: "3=7" names 3 as the ingredient and 7 as the result.
        named.push_back({entry.ingredientId, "the ingredient"});
        named.push_back({entry.resultId, "the result"});
    }
    return named;
}

}  // namespace

std::vector<engine::LoadProblem> ItemTableCheck::Check(const std::vector<ItemData>& rows, const std::string& file) {
    std::set<int> ids;
    std::vector<engine::LoadProblem> problems;
    for (const ItemData& row : rows)
        if (!ids.insert(row.ID).second)
            problems.push_back({file, "ID " + std::to_string(row.ID), "a second row with this ID (the first counts)"});
    for (const ItemData& row : rows) {
        if (row.InteractType != "combine" && row.InteractType != "split") continue;
        const std::string path = "ID " + std::to_string(row.ID);
        const std::optional<std::vector<Named>> targets = TargetsOf(row);
        if (!targets) {
            const char* form = row.InteractType == "split" ? "item ids" : "ingredientId=resultId entries";
            problems.push_back({file, path,
                                "InteractTarget \"" + row.InteractTarget + "\" is not a list of " + form +
                                    " separated by \",\""});
            // A malformed target gives this one problem and no lookups, as there are no ids to
            // trust.
            continue;
        }
        // Each id is looked up separately, so one row can give several problems.
        for (const Named& target : *targets)
            if (!ids.contains(target.id))
                problems.push_back(
                    {file, path, std::string(target.what) + " " + std::to_string(target.id) + " is not in ItemData"});
    }
    return problems;
}
