/*
 * Feeds damaged, extreme and oversized JSON to the scene loader, the template parser and the build
 * settings, and checks that it is refused with a single short reason. BadDocuments supplies the
 * same damaged objects to both loaders through a wrapper function that puts each one in the form
 * the loader expects. The nesting limit is tested from both sides: the deepest scene that fits is
 * built and destroyed, and one generation more is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/BuildSettings.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

// An object whose children nest `levels` generations deep, each named "L<generation>".
std::string NestedObject(int levels) {
    // For two levels this gives L0 holding L1 holding Leaf, so Leaf sits `levels` generations
    // below the top object. The closing loop must append as many "]}" as the first loop opened.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// Files that must not take the game down, each with the reason its error line gives.
struct BadDocument {
    const char* label;
    std::string text;
    const char* reason;
};

std::vector<BadDocument> BadDocuments(std::string (*wrap)(const std::string&)) {
    // 1e400 is past the largest double, about 1.8e308. The NUL is appended as a char to a
    // std::string, because a string built from a literal would stop at it. In the last row 0xE2
    // opens a three-byte UTF-8 sequence, but 0x28 cannot continue one.
    return {
        {"a number too large for a double", wrap(R"({"name": "A", "layer": 1e400})"), "number overflow"},
        {"children 20000 levels deep", wrap(NestedObject(20000)), "nested deeper than 512 levels"},
        {"a NUL byte", wrap(std::string(R"({"name": "A"})") + '\0'), "a NUL byte"},
        {"a file cut short", wrap(R"({"name": "A", "children": [{"name": )"), "parse error"},
        {"a name that is not UTF-8", wrap("{\"name\": \"\xe2\x28\xa1\"}"), "parse error"},
    };
}

std::string AsTemplate(const std::string& object) { return object; }
std::string AsScene(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

class SceneLoaderTest : public ::testing::Test {
protected:
    HeadlessRuntime rt;
    LogCapture log;
    std::vector<LoadProblem> problems;
};

}  // namespace

TEST_F(SceneLoaderTest, HostileScenesAreOneProblemAndBuildNothing) {
    for (const BadDocument& c : BadDocuments(AsScene)) {
        SCOPED_TRACE(c.label);
        problems.clear();
        log.lines.clear();
        const auto built = SceneLoader::LoadSceneText(c.text, "Scenes/Bad.json", nullptr, &problems);
        EXPECT_TRUE(built.empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "Scenes/Bad.json");
        EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << problems[0].message;
        // The nested scene runs to hundreds of thousands of characters, so a message that quoted
        // its input would break this bound.
        EXPECT_LT(problems[0].message.size(), 250u) << "the problem repeats the file";
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(GameObject::Find("A"), nullptr);
    }
}

TEST_F(SceneLoaderTest, HostileTemplatesAreOneProblemAndNoTemplate) {
    for (const BadDocument& c : BadDocuments(AsTemplate)) {
        SCOPED_TRACE(c.label);
        problems.clear();
        EXPECT_EQ(Prefab::Parse(c.text, "Slot.json", &problems), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << problems[0].message;
    }
}

// The deepest tree the limit lets through is built, woken and destroyed whole (the sanitizer build
// runs this on its larger stack frames too).
TEST_F(SceneLoaderTest, ASceneNestedJustBelowTheLimitBuildsAndGoesAway) {
    // {"objects": [ top object, then two levels per generation of children.
    const int generations = (JsonReader::kMaxDepth - 3) / 2;
    // With the limit of 512 that the error text names, generations is (512 - 3) / 2 = 254, and
    // Leaf lies at level 3 + 2 * 254 = 511. One generation more would put it at 513.
    const auto built =
        SceneLoader::LoadSceneText(AsScene(NestedObject(generations)), "Scenes/Deep.json", nullptr, &problems);
    EXPECT_TRUE(problems.empty()) << problems[0].ToString();
    ASSERT_EQ(built.size(), 1u);
    int depth = 0;
    const GameObject* object = built[0];
    while (object->transform().childCount() > 0) {
        object = &object->transform().GetChild(0)->gameObject();
        ++depth;
    }
    EXPECT_EQ(depth, generations);
    EXPECT_EQ(object->name(), "Leaf");
    EXPECT_TRUE(object->activeInHierarchy());
    GameObject::Destroy(built[0]);
    rt.Step();
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);

    problems.clear();
    SceneLoader::LoadSceneText(AsScene(NestedObject(generations + 1)), "Scenes/Deeper.json", nullptr, &problems);
    ASSERT_EQ(problems.size(), 1u) << "one generation more passes the limit";
}

TEST(SceneBuildSettings, HostileTablesAreRefusedWithAShortReason) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The third row puts the deep value under another key, before a valid scene list, so the depth
    // limit applies to the whole text and not just to the wanted member. The last row's bytes 0xC0
    // 0xAF are an overlong form that UTF-8 forbids.
    const BadDocument cases[] = {
        {"a number too large for a double", R"({"scenes": ["Boot"], "version": 1e400})", "number overflow"},
        {"nesting 100000 levels deep", R"({"scenes": )" + deep + "}", "nested deeper than"},
        {"a deep value before another member", R"({"x": )" + deep + R"(, "scenes": ["Boot"]})", "nested deeper than"},
        {"a NUL byte", std::string(R"({"scenes": []})") + '\0', "a NUL byte"},
        {"a name that is not UTF-8", "{\"scenes\": [\"\xc0\xaf\"]}", "parse error"},
    };
    for (const BadDocument& c : cases) {
        std::string error;
        EXPECT_FALSE(BuildSettings::Parse(c.text, &error)) << c.label;
        EXPECT_EQ(error.rfind("malformed JSON: ", 0), 0u) << c.label << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
        EXPECT_LT(error.size(), 250u) << c.label;
    }
}

TEST_F(SceneLoaderTest, AProblemShowsOnlyTheStartOfALongString) {
    // The wrong colour value is 100000 characters long; the message must show its beginning, mark
    // the cut with three dots and stay under 250 characters.
    const std::string book(100000, 'x');
    SceneLoader::LoadSceneText(AsScene(R"({"name": "A", "components": [{"type": "Image", "color": ")" + book + "\"}]}"),
                               "Scenes/Book.json", nullptr, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("expected a colour"), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[0].message.find("xxx..."), std::string::npos) << problems[0].message;
    EXPECT_LT(problems[0].message.size(), 250u);
}
