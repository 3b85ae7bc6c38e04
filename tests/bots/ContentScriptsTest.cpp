/*
 * Turns the .play scripts found on disk into one test each, so a new script is covered without a
 * change here. The list is gathered when GoogleTest registers the suite, before a test runs. Each
 * test climbs from its script to the content folder around it, then runs the whole program there
 * with a fixed seed and its own data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/LogCapture.h"
#include "tests/TempDir.h"
#include "tests/bots/TestContentComponents.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = ESCAPE_SOURCE_DIR;

// Throws if the folder does not exist, which ends the search for scripts.
void AddScriptsUnder(const fs::path& folder, std::vector<std::string>& scripts) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".play") scripts.push_back(entry.path().string());
}

// Every script of the shipped content and of the test content folders (tests/**/content*).
std::vector<std::string> FindContentScripts() {
    std::vector<std::string> scripts;
    AddScriptsUnder(kSource / "content", scripts);
    for (auto it = fs::recursive_directory_iterator(kSource / "tests"); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_directory() && it->path().filename().string().starts_with("content")) {
            AddScriptsUnder(it->path(), scripts);
            // The call above has already walked this whole folder. Going further in would list the
            // scripts of a nested content* folder twice, and GoogleTest refuses duplicate test
            // names.
            it.disable_recursion_pending();
        }
    // Directory order is unspecified; sorting keeps the order of the tests stable.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The nearest folder above the script that holds a build's scene list.
std::string ContentFolderOf(const fs::path& script) {
    // Starts at the script's own folder: content/a/b.play tries content/a, then content.
    for (fs::path folder = script.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path())
        if (fs::exists(folder / "Scenes" / "BuildSettings.json")) return folder.string();
    return {};
}

class ContentScripts : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentScripts, PlaysToItsEnd) {
    RegisterTestContentComponents();
    const std::string content = ContentFolderOf(GetParam());
    ASSERT_FALSE(content.empty()) << "no folder above " << GetParam() << " holds Scenes/BuildSettings.json";
    TempDir data{"script"};
    std::ostringstream out;
    std::ostringstream err;
    engine::LogCapture log;
    const int code = Program::Run({"--script", GetParam(), "--content", content, "--headless", "--seed", "1",
                                   "--data-dir", data.File("data")},
                                  out, err, &log);
    EXPECT_EQ(code, Program::kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find("script passed: "), std::string::npos) << out.str();
}

// GoogleTest takes only letters, digits and underscores here, so content/a-b.play becomes
// content_a_b. Keeping the folders in the name tells scripts with the same file name apart.
std::string TestNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::relative(info.param, kSource).replace_extension().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentScripts, ::testing::ValuesIn(FindContentScripts()), TestNameOf);

}  // namespace
