/*
 * Checks the two parsers of item interaction text as tables of input and expected result: one
 * reads comma-separated pairs joined by an equals sign, the other plain comma-separated ids. One
 * malformed entry refuses the whole text, so no partial list comes back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "items/ItemInteractTarget.h"

namespace {

struct CombineCase {
    std::string text;
    // nullopt stands for a refusal. Empty text expects it too, so a caller never gets an empty
    // list for it.
    std::optional<std::vector<ItemCombination>> read;
};

struct SplitCase {
    std::string text;
    std::optional<std::vector<int>> read;
};

}  // namespace

TEST(ItemInteractTarget, ReadsCombinationsAndRefusesAnyOtherForm) {
    // Order and repeats belong to the result: 12001 twice on the left gives two pairs. 99999999999
    // is all digits but does not fit a 32-bit int, so range is tested as well as form.
    const std::vector<CombineCase> cases = {
        {"12001=12005", std::vector<ItemCombination>{{12001, 12005}}},
        {"12001=12005,12002=12006", std::vector<ItemCombination>{{12001, 12005}, {12002, 12006}}},
        {"12001=12005,12001=12007", std::vector<ItemCombination>{{12001, 12005}, {12001, 12007}}},
        {"", std::nullopt},
        {"12001", std::nullopt},
        {"12001=", std::nullopt},
        {"=12005", std::nullopt},
        {"12001=12005=12006", std::nullopt},
        {"12001=12005,", std::nullopt},
        {"12001=12005;12002=12006", std::nullopt},
        {" 12001=12005", std::nullopt},
        {"12001=key", std::nullopt},
        {"99999999999=1", std::nullopt},
    };
    for (const CombineCase& c : cases) EXPECT_EQ(ItemInteractTarget::Combinations(c.text), c.read) << c.text;
}

TEST(ItemInteractTarget, ReadsSplitPartsAndRefusesAnyOtherForm) {
    const std::vector<SplitCase> cases = {
        {"12009", std::vector<int>{12009}},
        {"12009,12010", std::vector<int>{12009, 12010}},
        {"12010,12009,12010", std::vector<int>{12010, 12009, 12010}},
        {"", std::nullopt},
        {"12009,", std::nullopt},
        {",12009", std::nullopt},
        {"12009;12010", std::nullopt},
        {"12009=12010", std::nullopt},
        {"12009, 12010", std::nullopt},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(ItemInteractTarget::SplitParts(c.text), c.read) << c.text;
}
