/*
 * Checks that scenes and resources are read through a replaceable file reader and not straight
 * from disk. The fixture serves a few JSON files from a map under a root that has no folder behind
 * it, then starts a runtime on that root. Giving an empty reader returns to ordinary files.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

// Content that exists only in memory, as an app package's assets exist only behind its reader.
class PackagedContent : public ::testing::Test {
protected:
    PackagedContent() {
        files["/pkg/Scenes/BuildSettings.json"] = R"({"scenes": [{"name": "Boot", "file": "Scenes/Boot.json"}]})";
        files["/pkg/Scenes/Boot.json"] = R"({"objects": [{"name": "Packaged"}]})";
        files["/pkg/Resources/Json/AdTip.json"] = "[]";
        // Installed before the runtime is created, so that its own reads of the content root go
        // through the map as well. Both functions capture this and must not outlive the fixture.
        ContentFiles::SetReader({[this](const std::string& path, std::string* error) -> std::optional<std::string> {
                                     auto it = files.find(path);
                                     if (it != files.end()) return it->second;
                                     if (error) *error = "not in the package: " + path;
                                     return std::nullopt;
                                 },
                                 [this](const std::string& path) { return files.count(path) > 0; }});
        RuntimeOptions options;
        options.contentRoot = "/pkg";
        options.persistentDataPath = data.path();
        runtime = std::make_unique<HeadlessRuntime>(options);
    }
    // The destructor body runs before the members are destroyed, so the reader is gone before the
    // map it looks into.
    ~PackagedContent() override { ContentFiles::SetReader({}); }

    std::map<std::string, std::string> files;
    TempDir data{"data"};
    std::unique_ptr<HeadlessRuntime> runtime;
};

}  // namespace

TEST_F(PackagedContent, ScenesAndResourcesComeThroughTheInstalledReader) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    runtime->Step();
    EXPECT_NE(GameObject::Find("Packaged"), nullptr);
    ASSERT_NE(Resources::LoadTextAsset("Json/AdTip"), nullptr);
    EXPECT_EQ(Resources::LoadTextAsset("Json/AdTip")->text(), "[]");
    // This path is not in the map, and the result is null, not an empty asset.
    EXPECT_EQ(Resources::LoadTextAsset("Json/ItemData"), nullptr);
}

TEST_F(PackagedContent, AnEmptyReaderPutsThePlainFilesBack) {
    ContentFiles::SetReader({});
    // The path exists only as a key in the map, so it disappears together with the reader.
    EXPECT_FALSE(ContentFiles::Exists("/pkg/Scenes/Boot.json"));
    const std::string file = data.File("plain.json");
    ASSERT_TRUE(FileSystem::WriteAllText(file, "{}"));
    EXPECT_EQ(ContentFiles::ReadAllText(file), "{}");
}
