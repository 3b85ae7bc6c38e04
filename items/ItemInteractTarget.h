#pragma once

#include <optional>
#include <string_view>
#include <vector>

// One entry of a combine item's list: the item dropped on it and what the two make.
struct ItemCombination {
    int ingredientId = 0;
    int resultId = 0;
    bool operator==(const ItemCombination&) const = default;
};

// Reads an item row's InteractTarget for its InteractType. A combination is one or more entries
// ingredientId=resultId, a split one or more part ids, each list separated by "," with nothing
// else around the decimal ids. A text that is not well formed reads as nothing, so its row has no
// action: the content check reports it.
class ItemInteractTarget {
public:
    ItemInteractTarget() = delete;

    static std::optional<std::vector<ItemCombination>> Combinations(std::string_view text);
    static std::optional<std::vector<int>> SplitParts(std::string_view text);
};
