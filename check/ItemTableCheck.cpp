#include "check/ItemTableCheck.h"

#include <charconv>
#include <optional>
#include <set>
#include <string_view>

namespace {

std::optional<int> DecimalId(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The ids a target names, with what each is ("the split part"), or nullopt when it is malformed.
struct Named {
    int id;
    const char* what;
};

std::optional<std::vector<Named>> TargetsOf(const ItemData& row) {
    std::vector<Named> named;
    for (std::string_view entry : SplitAt(row.InteractTarget, ',')) {
        if (row.InteractType == "split") {
            const std::optional<int> part = DecimalId(entry);
            if (!part) return std::nullopt;
            named.push_back({*part, "the split part"});
            continue;
        }
        const std::vector<std::string_view> sides = SplitAt(entry, '=');
        const std::optional<int> ingredient = sides.size() == 2 ? DecimalId(sides[0]) : std::nullopt;
        const std::optional<int> result = sides.size() == 2 ? DecimalId(sides[1]) : std::nullopt;
        if (!ingredient || !result) return std::nullopt;
        named.push_back({*ingredient, "the ingredient"});
        named.push_back({*result, "the result"});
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
            continue;
        }
        for (const Named& target : *targets)
            if (!ids.contains(target.id))
                problems.push_back(
                    {file, path, std::string(target.what) + " " + std::to_string(target.id) + " is not in ItemData"});
    }
    return problems;
}
