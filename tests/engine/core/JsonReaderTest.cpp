/*
 * Checks the guard in front of the JSON parser: which documents it accepts, how it words a
 * refusal, and that its verdicts match a set of conformance cases. Parse and ParseOrdered return
 * an optional value and fill an error string on refusal, and the bad documents must get the same
 * reason from both. Error texts must stay under 200 bytes even for input of 100000 bytes or more.
 * Excerpt is checked on its own for cutting text without splitting a character.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonReader.h"
#include "tests/JsonConformanceCases.h"

using engine::JsonReader;

namespace {

// Nested(2) gives [[1]]: the depth counts the brackets around inner, so Nested(kMaxDepth) sits
// exactly on the limit.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

}  // namespace

TEST(JsonReader, ReadsDocumentsUpToTheDepthLimit) {
    std::string error;
    const auto deepest = JsonReader::Parse(Nested(JsonReader::kMaxDepth), &error);
    ASSERT_TRUE(deepest.has_value()) << error;
    const auto ordered = JsonReader::ParseOrdered(R"({"b": 1, "a": [2, {"c": "x"}]})", &error);
    ASSERT_TRUE(ordered.has_value()) << error;
    EXPECT_EQ(ordered->begin().key(), "b") << "members keep the order of the file";
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string brackets = "\"\\\"" + std::string(100000, '[') + "\"";
    // The real depth is 1. A scan that took the escaped quote for the end of the string would
    // count 100000 levels and refuse.
    EXPECT_TRUE(JsonReader::Parse("[" + brackets + "]", &error).has_value()) << error;
}

// Each bad document is refused with a short reason, before any value is built from it.
TEST(JsonReader, RefusesBadDocumentsWithAShortReason) {
    struct Case {
        const char* label;
        std::string text;
        const char* reason;
    };
    const std::string big(100000, 'x');
    // The NUL cases pass a length because a plain literal would end at the NUL; the offset 3 after
    // [1] counts from zero. The unclosed arrays expect the depth reason, so the depth check has to
    // speak before the missing brackets do.
    const Case cases[] = {
        {"one level past the limit", Nested(JsonReader::kMaxDepth + 1), "nested deeper than 512 levels"},
        {"arrays 100000 deep", Nested(100000), "nested deeper than 512 levels"},
        {"unclosed arrays 200000 deep", std::string(200000, '['), "nested deeper than 512 levels"},
        {"objects 100000 deep",
         [] {
             std::string text;
             for (int i = 0; i < 100000; ++i) text += "{\"a\":";
             return text + "1" + std::string(100000, '}');
         }(),
         "nested deeper than 512 levels"},
        {"a deep member before another", "{\"a\": " + Nested(100000) + ", \"b\": 1}", "nested deeper than 512 levels"},
        {"a number too large for a double", R"({"v": 1e400})", "number overflow"},
        {"a negative number too large", "[-1e400]", "number overflow"},
        {"a NUL byte", std::string("[1]\0", 4), "a NUL byte at offset 3"},
        {"an escaped NUL byte in a string", std::string("[\"a\\\0\"]", 7), "a NUL byte at offset 4"},
        {"truncated", R"({"a": [1, 2)", "parse error"},
        {"empty", "", "parse error"},
        {"invalid UTF-8 in a string", "[\"\xff\xfe\"]", "parse error"},
        {"a long bad token", "[\"" + big, "parse error"},
        {"two documents", "[1] [2]", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, &error).has_value()) << c.label;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
        EXPECT_LT(error.size(), 200u) << c.label << ": the reason repeats the text";
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << c.label;
        std::string orderedError;
        EXPECT_FALSE(JsonReader::ParseOrdered(c.text, &orderedError).has_value()) << c.label;
        EXPECT_EQ(orderedError, error) << c.label;
    }
}

// Every loader reads through the guard, so it must agree with the library on every conformance
// case: accept what must be accepted (the same value), refuse what must be refused, never crash.
TEST(JsonReader, AgreesWithTheConformanceCases) {
    ESCAPE_REQUIRE_CONFORMANCE_CASES(JsonConformanceCases::Folder());
    const auto files = JsonConformanceCases::Files();
    ASSERT_GT(files.size(), 100u);
    int accepted = 0, refused = 0;
    for (const auto& file : files) {
        // The first letter of the file name holds the verdict: y must be accepted and n refused.
        // Other letters may go either way, but their error must still be short.
        const std::string name = file.stem().string();
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        const auto json = JsonReader::Parse(text, &error);
        if (name[0] == 'y') {
            // Asserted, since the next line dereferences the value.
            ASSERT_TRUE(json.has_value()) << name << ": " << error;
            EXPECT_EQ(*json, nlohmann::json::parse(text)) << name;
            ++accepted;
        } else if (name[0] == 'n') {
            EXPECT_FALSE(json.has_value()) << name;
            EXPECT_FALSE(error.empty()) << name;
            ++refused;
        }
        EXPECT_LT(error.size(), 200u) << name;
    }
    // Without these floors, a folder with differently named files would pass with hardly anything
    // checked.
    EXPECT_GT(accepted, 50);
    EXPECT_GT(refused, 100);
}

TEST(JsonReader, ExcerptsAreCutBetweenCharacters) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},   {"abcd", 2, "ab..."},
        {"钥匙", 6, "钥匙"}, {"钥匙", 5, "钥..."},  // the second character is not split
        {"钥匙", 2, "..."},  {"", 0, ""},
    };
    // Both Chinese characters take 3 bytes, so a limit of 5 has room for one. The limit covers the
    // text that is kept and not the three dots: abcd cut at 2 gives 5 bytes.
    for (const Case& c : cases) EXPECT_EQ(JsonReader::Excerpt(c.text, c.maxBytes), c.expected) << c.text;
}
