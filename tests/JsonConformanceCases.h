#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

// The JSON conformance cases (y_*.json must be accepted, n_*.json refused, i_*.json either), read in
// place from the shared test data beside the repository. A machine without that folder skips the
// tests that use them; under CI (CI=true) a missing folder is a failure, so a broken checkout
// cannot pass unseen.
class JsonConformanceCases {
public:
    static std::filesystem::path Folder() {
        return std::filesystem::path(ESCAPE_SHARED_TESTDATA) / "JSONTestSuite" / "test_parsing";
    }

    // The case files, sorted; empty when the folder is missing.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& folder = Folder()) {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::is_directory(folder)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    static bool MissingIsFailure() {
        const char* ci = std::getenv("CI");
        return ci && std::string_view(ci) == "true";
    }
};

// Skips the test where the cases are missing, or fails it under CI.
#define ESCAPE_REQUIRE_CONFORMANCE_CASES(folder)                                                     \
    do {                                                                                             \
        if (std::filesystem::is_directory(folder)) break;                                            \
        if (JsonConformanceCases::MissingIsFailure())                                                \
            FAIL() << "the JSON conformance cases are not at " << (folder) << ", and CI needs them"; \
        GTEST_SKIP() << "the JSON conformance cases are not at " << (folder);                        \
    } while (false)
