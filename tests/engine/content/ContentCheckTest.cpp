/*
 * Runs the content check over whole folders and compares the problems it returns. Real content
 * must give an empty list, while folders built on the spot with known faults must give problems
 * that name them. CheckFolder starts a runtime on the folder for just as long as the check takes,
 * and Listed turns the result into text for searching and for failure messages. One test skips the
 * check and loads the game's data tables directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "persistence/DataManager.h"
#include "tests/ContentFolder.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

// Puts each problem on a line of its own, so a test can search all of them at once without
// depending on their order. An empty list gives an empty string.
std::string Listed(const std::vector<LoadProblem>& problems) {
    std::string text;
    for (const LoadProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}

std::vector<LoadProblem> CheckFolder(const std::string& contentRoot) {
    flowtest::RegisterTestComponents();
    TempDir data("data");
    RuntimeOptions options;
    options.contentRoot = contentRoot;
    options.persistentDataPath = data.path();
    HeadlessRuntime runtime(options);
    // The result is produced before the locals are destroyed, so the check runs with the runtime
    // alive. The runtime then goes before the data folder, which was declared earlier.
    return ContentCheck::Run();
}

}  // namespace

TEST(ContentCheck, TheShippedContentAndTheTestContentAreClean) {
    for (const char* folder : {"/content", "/tests/flow/content"}) {
        SCOPED_TRACE(folder);
        const std::vector<LoadProblem> problems = CheckFolder(std::string(ESCAPE_SOURCE_DIR) + folder);
        EXPECT_TRUE(problems.empty()) << Listed(problems);
    }
}

TEST(ContentCheck, ReportsBrokenTemplatesScenesAndBundles) {
    // The folder holds four separate faults: a listed scene whose file is never written, a
    // reference to a child that A does not have, an unknown component type inside a bundle, and a
    // manifest that is not valid JSON. All four must be reported, so the check may not stop at the
    // first.
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Boot", "file": "Scenes/Boot.json"},
                                                             {"name": "Lost", "file": "Scenes/Lost.json"}]})");
    folder.Write("Scenes/Boot.json", R"({"objects": [{"name": "A", "components": [{"type": "Button"}]},
        {"name": "B", "components": [{"type": "ScrollRect", "content": "A/Nowhere"}]}]})");
    folder.Bundle("scene0", R"([{"name": "Scene0", "type": "Prefab", "file": "Scene0.json"}])");
    folder.Write("AssetBundles/scene0/Scene0.json", R"({"name": "Scene0", "components": [{"type": "NoSuchThing"}]})");
    folder.Write("AssetBundles/broken/bundle.json", "{not json");
    LogCapture log;
    const std::string listed = Listed(CheckFolder(folder.content.path()));
    EXPECT_NE(listed.find("NoSuchThing"), std::string::npos) << listed;
    EXPECT_NE(listed.find("A/Nowhere"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Lost.json"), std::string::npos) << listed;
    EXPECT_NE(listed.find("broken"), std::string::npos) << listed;
}

TEST(ContentCheck, TheShippedTablesLoad) {
    ShippedContent shipped;
    HeadlessRuntime runtime(shipped.Options());
    // The capture begins after the runtime is built, so the error count below covers only what is
    // logged from here on.
    LogCapture log;
    ASSERT_NO_THROW(DataManager::Init());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_NE(DataManager::FindItemDataByID(90001), nullptr);
    EXPECT_EQ(DataManager::FindItemDataByID(90001)->InteractType, "split");
    EXPECT_NE(DataManager::FindDialogDataByID(100000), nullptr);
}

TEST(ContentCheck, AFolderWithoutItsBuildTableHasNoSceneToStartIn) {
    ContentFolder folder;
    LogCapture log;
    const std::vector<LoadProblem> problems = CheckFolder(folder.content.path());
    // The missing table is the only problem expected; the absence of other content in the folder
    // must not add more.
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].file, "Scenes/BuildSettings.json");
    EXPECT_NE(problems[0].message.find("the build's scene table cannot be read: "), std::string::npos)
        << problems[0].message;
}

TEST(ContentCheck, AResourcePictureWhoseFileIsMissingIsAProblem) {
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Boot", "file": "Scenes/Boot.json"}]})");
    folder.Write("Scenes/Boot.json", R"({"objects": [{"name": "Canvas", "rectTransform": {}, "children": [
        {"name": "Bulb", "rectTransform": {}, "components": [{"type": "Image", "sprite": "UI/IconHint"}]}]}]})");
    // The description of the sprite exists, but the picture it names is never written. The file
    // name is taken relative to the description's own folder, so IconHint.svg becomes
    // Resources/UI/IconHint.svg in the message.
    folder.Write("Resources/UI/IconHint.asset.json", R"({"type": "Sprite", "file": "IconHint.svg"})");
    LogCapture log;
    const std::vector<LoadProblem> problems = CheckFolder(folder.content.path());
    const std::string listed = Listed(problems);
    EXPECT_NE(listed.find("Resources/UI/IconHint.asset.json: UI/IconHint: the picture file "
                          "\"Resources/UI/IconHint.svg\": no such file"),
              std::string::npos)
        << listed;
}
