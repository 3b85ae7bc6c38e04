/*
 * Loads scenes whose objects name a template file and checks what each object takes from the
 * template, how references resolve, and how problems are reported. The fixture writes a shared
 * panel template into a content folder; most tests add further files there, pass scene text to the
 * loader, then inspect the returned roots and the collected problems. Two tests go through whole
 * files instead: one loads a named build scene by way of the scene manager, the other runs the
 * content checker over the folder. Files have to be written before the load or check that reads
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// A panel with a title and a close button whose target graphic is the title: a reference that
// starts at the template's root.
const char* const kPanel = R"({"name": "Panel", "tag": "PanelTag", "layer": 5, "active": false,
    "rectTransform": {"anchoredPosition": [10, 20], "sizeDelta": [300, 200]},
    "components": [{"type": "Image"}],
    "children": [{"name": "Title", "components": [{"type": "Text", "text": "Title"}]},
                 {"name": "Close", "components": [{"type": "Image"},
                                                  {"type": "Button", "targetGraphic": "Title:Text"}]}]})";

// Puts one problem on each line, so a failed expectation can print the whole list as its message.
std::string Listed(const std::vector<LoadProblem>& problems) {
    std::string text;
    for (const LoadProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}

// Searches the joined text, so the part may match the file, the object path or the message of any
// problem in the list.
bool Mentions(const std::vector<LoadProblem>& problems, const std::string& part) {
    return Listed(problems).find(part) != std::string::npos;
}

// The ContentFolder base is built before the members, which lets the initializer of rt call
// Options(). The constructor body runs last, so the panel file is written once the runtime exists
// and before any test body starts.
class SceneTemplateTest : public ::testing::Test, protected ContentFolder {
protected:
    SceneTemplateTest() { Write("Templates/Panel.json", kPanel); }

    // Problems in the scene text itself carry the file name "Scenes/Test.json", while problems
    // inside a template carry the template's own file. The list is a member shared by all loads of
    // one test, so a test that loads repeatedly clears it in between.
    std::vector<GameObject*> Load(const std::string& scene) {
        return SceneLoader::LoadSceneText(scene, "Scenes/Test.json", nullptr, &problems);
    }

    // Gives null for a path that leads nowhere, so a test can assert on the result before it uses
    // the object.
    static GameObject* Child(GameObject& parent, const std::string& path) {
        Transform* found = parent.transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }

    HeadlessRuntime rt{Options()};
    LogCapture log;
    std::vector<LoadProblem> problems;
};

}  // namespace

TEST_F(SceneTemplateTest, AnObjectWithoutKeysOfItsOwnIsTheTemplate) {
    // The template is named without its extension: "Templates/Panel" reads the file
    // Templates/Panel.json.
    const auto roots = Load(R"({"objects": [{"template": "Templates/Panel"}]})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    GameObject& panel = *roots[0];
    EXPECT_EQ(panel.name(), "Panel");
    EXPECT_EQ(panel.tag, "PanelTag");
    EXPECT_EQ(panel.layer, 5);
    EXPECT_FALSE(panel.activeSelf());
    auto* rect = panel.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 20));
    ASSERT_NE(Child(panel, "Close"), nullptr);
    // Inside the template the reference is just "Title:Text", with no "Panel/" in front, and it
    // has to land on the Title of this loaded copy.
    EXPECT_EQ(Child(panel, "Close")->GetComponent<Button>()->targetGraphic(),
              Child(panel, "Title")->GetComponent<Text>());
}

TEST_F(SceneTemplateTest, TheObjectsKeysReplaceTheRootsAndItsPartsAreAdded) {
    // The scene's reference starts with "Settings", the name the object gives, and not with the
    // template's "Panel". The new name must therefore be in place by the time references are
    // resolved.
    const auto roots = Load(R"({"objects": [{"template": "Templates/Panel", "name": "Settings", "active": true,
        "tag": "Untagged", "rectTransform": {"sizeDelta": [500, 400]},
        "components": [{"type": "Button", "targetGraphic": "Settings/Title:Text"}],
        "children": [{"name": "Extra"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    GameObject& panel = *roots[0];
    EXPECT_EQ(panel.name(), "Settings");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.tag, "Untagged");
    EXPECT_EQ(panel.layer, 5) << "a key the object does not give stays the template's";
    auto* rect = panel.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), Vector2(500, 400));
    // Keys are replaced whole and not merged: the object gives only sizeDelta, so the template's
    // anchoredPosition of (10, 20) falls back to (0, 0).
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0)) << "the whole rect transform is replaced";
    EXPECT_NE(panel.GetComponent<Image>(), nullptr) << "the template's components stay";
    ASSERT_NE(panel.GetComponent<Button>(), nullptr);
    EXPECT_EQ(panel.GetComponent<Button>()->targetGraphic(), Child(panel, "Title")->GetComponent<Text>())
        << "the scene reaches into the template by its scene path";
    const auto& children = panel.transform().children();
    // The template's Title and Close come first and the object's Extra is appended, which makes
    // three.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->gameObject().name(), "Title");
    EXPECT_EQ(children[2]->gameObject().name(), "Extra");
}

TEST_F(SceneTemplateTest, APlainTransformReplacesTheTemplatesRectTransform) {
    // The two transform keys stand for the same part of an object, so giving "transform" must also
    // drop the template's "rectTransform" instead of leaving both.
    const auto roots = Load(R"({"objects": [{"template": "Templates/Panel", "transform": {"position": [1, 2, 3]}}]})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    EXPECT_EQ(roots[0]->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(roots[0]->transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneTemplateTest, NestedTemplatesKeepTheirReferencesInsideEachCopy) {
    // Dialog is itself a Panel at its root, so its children are the panel's Title and Close
    // followed by its own Inner and Ok. Inner is a second Panel one level down, which puts two
    // objects named Title in each dialog.
    Write("Templates/Dialog.json", R"({"name": "Dialog", "template": "Templates/Panel",
        "children": [{"template": "Templates/Panel", "name": "Inner", "active": true},
                     {"name": "Ok", "components": [{"type": "Image"},
                                                   {"type": "Button", "targetGraphic": "Inner/Title:Text"}]}]})");
    // Two copies of the same template show that the references of A do not end up in B, or the
    // other way round.
    const auto roots = Load(R"({"objects": [{"template": "Templates/Dialog", "name": "A"},
                                            {"template": "Templates/Dialog", "name": "B"}]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    for (GameObject* dialog : roots) {
        SCOPED_TRACE(dialog->name());
        // Neither the scene object nor Dialog.json gives "active", so the false in Panel.json
        // comes through both layers.
        EXPECT_FALSE(dialog->activeSelf()) << "the innermost root's flag, not replaced by the middle one";
        GameObject* inner = Child(*dialog, "Inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_TRUE(inner->activeSelf());
        EXPECT_EQ(Child(*dialog, "Close")->GetComponent<Button>()->targetGraphic(),
                  Child(*dialog, "Title")->GetComponent<Text>());
        EXPECT_EQ(Child(*inner, "Close")->GetComponent<Button>()->targetGraphic(),
                  Child(*inner, "Title")->GetComponent<Text>());
        // This reference is written in Dialog.json, so it starts at the dialog's root and goes
        // down through Inner, unlike the two above, which start at the root of their own panel.
        EXPECT_EQ(Child(*dialog, "Ok")->GetComponent<Button>()->targetGraphic(),
                  Child(*inner, "Title")->GetComponent<Text>());
    }
}

TEST_F(SceneTemplateTest, ACycleIsOneProblemNamingTheFilesAndTheRestLoads) {
    // A holds B and B holds A again, so expansion has to stop at the object Again, the first place
    // where a file already being expanded is asked for.
    Write("Templates/A.json", R"({"name": "A", "children": [{"template": "Templates/B"}]})");
    Write("Templates/B.json", R"({"name": "B", "children": [{"template": "Templates/A", "name": "Again"}]})");
    const auto roots = Load(R"({"objects": [{"template": "Templates/A"}, {"name": "After"}]})");
    ASSERT_EQ(roots.size(), 2u);
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].file, "Templates/B.json");
    // The path starts at the root of the file that holds the failing key, so it is "B/Again" here,
    // although the object sits at "A/B/Again" in the scene.
    EXPECT_EQ(problems[0].objectPath, "B/Again");
    EXPECT_NE(problems[0].message.find("Templates/A.json -> Templates/B.json -> Templates/A.json"), std::string::npos)
        << problems[0].message;
    EXPECT_NE(Child(*roots[0], "B/Again"), nullptr) << "the object is built from its own keys";
    EXPECT_EQ(roots[1]->name(), "After");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SceneTemplateTest, ATemplateThatUsesItselfAsItsRootIsACycle) {
    // Here the repeat comes through the root object itself and not through a child, so there is no
    // level of children between one use and the next.
    Write("Templates/Self.json", R"({"name": "Self", "template": "Templates/Self"})");
    const auto roots = Load(R"({"objects": [{"template": "Templates/Self"}]})");
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_TRUE(Mentions(problems, "is used inside itself")) << Listed(problems);
}

TEST_F(SceneTemplateTest, ATemplateThatCannotBeUsedIsAProblemAtTheObject) {
    // The two files fail at different stages: the first is not JSON at all, the second is valid
    // JSON but a list where one object is needed.
    Write("Templates/Broken.json", "{not json");
    Write("Templates/List.json", "[1, 2]");
    struct Case {
        const char* label;
        // Raw JSON text that is spliced in after the "template" key. Strings therefore bring their
        // own quotes, and the bare 7 arrives as a number.
        const char* value;
        const char* message;
    };
    // In the path that leaves the folder, the first ".." goes from Templates back to the content
    // folder and the second goes above it.
    const Case cases[] = {
        {"a missing file", R"("Templates/Missing")", "cannot read the template \"Templates/Missing.json\""},
        {"malformed JSON", R"("Templates/Broken")", "the template \"Templates/Broken.json\" cannot be used"},
        {"not one object", R"("Templates/List")", "the template \"Templates/List.json\" cannot be used"},
        {"not a string", "7", "\"template\" must be a string"},
        {"an absolute path", R"("/etc/passwd")", "is not a file path inside the content folder"},
        {"a path out of the folder", R"("Templates/../../secret")", "leaves the content folder"},
        {"an empty name", R"("")", "is not a file path inside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        problems.clear();
        const auto roots = Load(std::string(R"({"objects": [{"name": "UI", "template": )") + c.value +
                                R"(, "children": [{"name": "Own"}]}, {"name": "After"}]})");
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_TRUE(Mentions(problems, c.message)) << Listed(problems);
        // The place is checked on the last problem only, so a case may list others before it. That
        // last one belongs to the scene object that asked for the template, not to the template
        // file.
        const LoadProblem& atObject = problems.back();
        EXPECT_EQ(atObject.file, "Scenes/Test.json");
        EXPECT_EQ(atObject.objectPath, "UI");
        // The object is still built from its own name and children, and the object after it loads
        // as usual.
        EXPECT_EQ(roots[0]->name(), "UI");
        EXPECT_NE(Child(*roots[0], "Own"), nullptr);
        EXPECT_EQ(roots[1]->name(), "After");
    }
}

TEST_F(SceneTemplateTest, AProblemInsideATemplateNamesTheTemplateFile) {
    Write("Templates/Odd.json", R"({"name": "Odd", "children": [{"name": "Part",
        "components": [{"type": "NoSuchThing"}, {"type": "Button", "targetGraphic": "Nowhere:Image"}]}]})");
    Load(R"({"objects": [{"template": "Templates/Odd", "name": "UI",
                          "components": [{"type": "Button", "targetGraphic": "UI/Gone:Image"}]}]})");
    // The order is fixed too: the template's unknown component, the template's reference, then the
    // scene's reference. The template's problems use its own root name, Odd, even though the
    // object is called UI in the scene.
    ASSERT_EQ(problems.size(), 3u) << Listed(problems);
    EXPECT_EQ(problems[0].ToString(), "Templates/Odd.json: Odd/Part: unknown component type \"NoSuchThing\"");
    EXPECT_EQ(problems[1].ToString(), "Templates/Odd.json: Odd/Part: Button.targetGraphic: no object at \"Nowhere\"");
    EXPECT_EQ(problems[2].ToString(), "Scenes/Test.json: UI: Button.targetGraphic: no object at \"UI/Gone\"");
}

TEST_F(SceneTemplateTest, TheBuildSceneLoadsItsTemplates) {
    Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Main", "file": "Scenes/Main.json"}]})");
    // Panel.json is inactive, so "active" is given here for the activeInHierarchy check below to
    // hold.
    Write("Scenes/Main.json", R"({"objects": [{"template": "Templates/Panel", "name": "UI", "active": true}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    rt.StepFrames(1);
    GameObject* ui = GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->activeInHierarchy());
    EXPECT_NE(GameObject::Find("UI/Close"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SceneTemplateTest, TheCheckerChecksTemplateFilesAndListsATemplatesProblemOnce) {
    Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "One", "file": "Scenes/One.json"},
                                                      {"name": "Two", "file": "Scenes/Two.json"}]})");
    // Both scenes use Odd, yet its problem must be listed once. Unused is named by no scene and
    // must be checked all the same.
    Write("Templates/Odd.json", R"({"name": "Odd", "components": [{"type": "NoSuchThing"}]})");
    Write("Templates/Unused.json", R"({"name": "Unused", "components": [{"type": "Button",
                                                                           "targetGraphic": "Gone:Image"}]})");
    Write("Scenes/One.json", R"({"objects": [{"template": "Templates/Odd"}, {"template": "Templates/Panel"}]})");
    Write("Scenes/Two.json", R"({"objects": [{"template": "Templates/Odd"}, {"template": "Templates/Lost"}]})");
    ContentCheck check;
    const std::vector<LoadProblem> found = check.Check();
    const std::string listed = Listed(found);
    // One problem each from Odd, Lost and Unused; Panel adds none.
    EXPECT_EQ(found.size(), 3u) << listed;
    EXPECT_NE(listed.find("Templates/Odd.json: Odd: unknown component type \"NoSuchThing\""), std::string::npos)
        << listed;
    // The object has no name of its own and its template gives none, so it is listed under the
    // default name GameObject.
    EXPECT_NE(listed.find("Scenes/Two.json: GameObject: cannot read the template \"Templates/Lost.json\""),
              std::string::npos)
        << listed;
    EXPECT_NE(listed.find("Templates/Unused.json: Unused: Button.targetGraphic: no object at \"Gone\""),
              std::string::npos)
        << listed;
    EXPECT_TRUE(check.files().count("Templates/Panel.json")) << "a template file counts as read";
}
