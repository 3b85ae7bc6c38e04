/*
 * Parses comma-separated id lists strictly: SplitAt cuts the text, DecimalId converts each piece,
 * and one bad piece turns the whole list into nullopt rather than a shorter list.
 */
#include "items/ItemInteractTarget.h"

#include <charconv>

namespace {

std::optional<int> DecimalId(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12a"; a
    // number too big for int gives an error. A leading minus is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // Empty pieces are kept: "4," gives "4" and "", and an empty text gives one empty piece,
        // which DecimalId then refuses.
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::optional<std::vector<ItemCombination>> ItemInteractTarget::Combinations(std::string_view text) {
    std::vector<ItemCombination> combinations;
    for (std::string_view entry : SplitAt(text, ',')) {
        const std::vector<std::string_view> sides = SplitAt(entry, '=');
        // "3=5" has two sides; "3" has one and "3=5=7" has three, and both are refused.
        if (sides.size() != 2) return std::nullopt;
        const std::optional<int> ingredient = DecimalId(sides[0]);
        const std::optional<int> result = DecimalId(sides[1]);
        if (!ingredient || !result) return std::nullopt;
        combinations.push_back({*ingredient, *result});
    }
    return combinations;
}

std::optional<std::vector<int>> ItemInteractTarget::SplitParts(std::string_view text) {
    std::vector<int> parts;
    for (std::string_view entry : SplitAt(text, ',')) {
        const std::optional<int> part = DecimalId(entry);
        if (!part) return std::nullopt;
        parts.push_back(*part);
    }
    return parts;
}
