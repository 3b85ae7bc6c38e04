/*
 * Checks that a missing folder of conformance cases fails a test under CI and only skips it
 * elsewhere, by changing the process's CI variable for a moment.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/JsonConformanceCases.h"

namespace {

// Sets CI while it lives (unset for none) and puts the old value back.
class CiVariable {
public:
    explicit CiVariable(const char* value) {
        // Copied into a string, because the pointer from getenv may not survive the change below.
        if (const char* old = std::getenv("CI")) saved_ = old;
        value ? setenv("CI", value, 1) : unsetenv("CI");
    }
    ~CiVariable() { saved_ ? setenv("CI", saved_->c_str(), 1) : unsetenv("CI"); }

private:
    std::optional<std::string> saved_;
};

// A free function, because EXPECT_FATAL_FAILURE cannot use the test's locals and FAIL returns from
// the function it stands in.
void RequireCasesInAMissingFolder() { ESCAPE_REQUIRE_CONFORMANCE_CASES(std::filesystem::path("/no/such/cases")); }

}  // namespace

TEST(JsonConformanceCases, AMissingFolderFailsUnderCi) {
    CiVariable ci("true");
    EXPECT_FATAL_FAILURE(RequireCasesInAMissingFolder(), "CI needs them");
}

TEST(JsonConformanceCases, AMissingFolderIsASkipElsewhere) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "false", "1"}) {
        CiVariable ci(value);
        EXPECT_FALSE(JsonConformanceCases::MissingIsFailure()) << (value ? value : "unset");
    }
    CiVariable ci("true");
    EXPECT_TRUE(JsonConformanceCases::MissingIsFailure());
}
