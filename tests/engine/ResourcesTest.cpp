/*
 * Checks how text assets are found below a content root: by path without extension, in a fixed
 * order of extensions, kept once loaded, and refused when the path is malformed or leaves the
 * folder. The fixture writes real files into temporary folders and points a headless runtime at
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Options() reads both folders, so they must be declared before the runtime: members are built
    // in order of declaration.
    ResourcesTest() : rt(Options()) {}

    RuntimeOptions Options() {
        RuntimeOptions options;
        options.contentRoot = content.path();
        options.persistentDataPath = data.path();
        return options;
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = std::filesystem::path(content.path()) / "Resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(file) << text;
    }

    TempDir content{"content"};
    TempDir data{"data"};
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(ResourcesTest, LoadsATextAssetByPathWithoutExtensionOnce) {
    Write("Json/ItemData.json", "[{\"id\": 12001}]");
    TextAsset* table = Resources::LoadTextAsset("Json/ItemData");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "ItemData");
    EXPECT_EQ(table->text(), "[{\"id\": 12001}]");
    // The second load must return the same object and not read the new text.
    Write("Json/ItemData.json", "changed");
    EXPECT_EQ(Resources::LoadTextAsset("Json/ItemData"), table) << "kept for the run";
}

TEST_F(ResourcesTest, TriesJsonThenTxtThenBytes) {
    Write("Notes/a.txt", "txt");
    Write("Notes/a.bytes", "bytes");
    Write("Notes/b.bytes", "bytes");
    // Both a.txt and a.bytes exist here, so the result shows which one wins.
    EXPECT_EQ(Resources::LoadTextAsset("Notes/a")->text(), "txt");
    EXPECT_EQ(Resources::LoadTextAsset("Notes/b")->text(), "bytes");
}

TEST_F(ResourcesTest, AMissingResourceIsNullWithAWarning) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadTextAsset("Json/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
    // Lands beside the Resources folder, so the file really exists and a null result means
    // refusal, not absence.
    Write("../outside.json", "secret");
    LogCapture log;
    for (const char* path : {"../outside", "/etc/passwd", "", "Json/../../outside", "Json//ItemData", "a\\b"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadTextAsset(path), nullptr);
        EXPECT_EQ(Resources::FilePathOf(path, ".json"), "");
    }
    // Each path is passed to two functions, yet the total is one error per path.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}
