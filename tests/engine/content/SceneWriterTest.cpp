/*
 * Checks that object trees written as JSON text read back as equal trees, and that what cannot be
 * written is reported and left out. A test component with many kinds of settings is registered
 * before each test. Most tests build a small tree, write it as a template, parse the text as a
 * prefab and instantiate it beside the original, so references must be compared with objects of
 * the copy. The last test writes several top objects as a scene and reads them back with the scene
 * loader. Writing and instantiating add to one shared problem list, which should stay empty except
 * where failures are the subject.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace {

// Has the values 0 and 1 only, so a cast from a larger number gives a mood without a name.
enum class Mood { Calm, Angry };

// One setting of every kind.
class Keeper : public Component {
public:
    bool awake = false;
    int count = 0;
    float weight = 0;
    std::string title;
    Vector2 size{0, 0};
    Vector3 offset{0, 0, 0};
    Vector4 margins{0, 0, 0, 0};
    Color tint = Color::white();
    Rect area;
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    std::vector<Mood> moods;
    // References come in several forms: a Ref to an object, a Ref to a component, a raw component
    // pointer and a list of Refs. Each of them has to be written as a path and found again in the
    // copy.
    Ref<GameObject> target;
    Ref<Button> button;
    Image* image = nullptr;
    std::vector<Ref<GameObject>> links;
    Ref<Sprite> icon;
    Ref<Material> material;
};

// Left out of RegisterKeeper on purpose, so the writer meets a component type it has no name for.
class Unlisted : public Component {};

// The strings given to Field are the keys in the written text, and their order here is the order
// in which the writer reports problems with them. SetUp calls this for every test, so registering
// the same names again has to work.
void RegisterKeeper() {
    EnumNames::Register<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    ComponentRegistry::Register<Keeper>("Keeper")
        .Field("awake", &Keeper::awake)
        .Field("count", &Keeper::count)
        .Field("weight", &Keeper::weight)
        .Field("title", &Keeper::title)
        .Field("size", &Keeper::size)
        .Field("offset", &Keeper::offset)
        .Field("margins", &Keeper::margins)
        .Field("tint", &Keeper::tint)
        .Field("area", &Keeper::area)
        .Field("mood", &Keeper::mood)
        .Field("weights", &Keeper::weights)
        .Field("moods", &Keeper::moods)
        .Field("target", &Keeper::target)
        .Field("button", &Keeper::button)
        .Field("image", &Keeper::image)
        .Field("links", &Keeper::links)
        .Field("icon", &Keeper::icon)
        .Field("material", &Keeper::material);
}

class SceneWriterTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterKeeper(); }

    // Root (Keeper) with children Door (Image, Button) and Lamp (Image).
    GameObject& MakeTree() {
        GameObject& root = GameObject::Create("Root");
        // Door becomes child 0 and Lamp child 1. The tests pick them by these indices, so the
        // order of creation matters.
        GameObject& door = GameObject::Create("Door", &root.transform());
        door.AddComponent<Image>();
        door.AddComponent<Button>();
        GameObject::Create("Lamp", &root.transform()).AddComponent<Image>();
        root.AddComponent<Keeper>();
        return root;
    }

    // Writes the tree, reads it back as a new copy and returns the copy.
    GameObject& RoundTrip(const GameObject& root) {
        // The text is kept in a member so that a test can print it when a later check fails.
        // Writing, parsing and instantiating share one problem list, so an empty list means that
        // all three steps went well.
        text = SceneWriter::WriteTemplate(root, "root.json", &problems);
        auto prefab = Prefab::Parse(text, "root.json", &problems);
        EXPECT_NE(prefab, nullptr) << text;
        // The prefab is a local and goes away on return, while the instantiated object lives on in
        // the runtime.
        return prefab->Instantiate(nullptr, &assets, &problems);
    }

    // The index must be that of an existing child. It serves both the original and the copy, which
    // is how a check finds the counterpart of an object.
    static GameObject& Child(const GameObject& parent, int index) {
        return parent.transform().GetChild(index)->gameObject();
    }

    // Declared first, so the runtime is up before the members below it and is destroyed after
    // them.
    HeadlessRuntime rt;
    LogCapture log;
    FakeAssets assets;
    std::vector<LoadProblem> problems;
    std::string text;
};

}  // namespace

TEST_F(SceneWriterTest, EverySettingTypeReadsBackAsItWasWritten) {
    // Both assets are added to the same FakeAssets that RoundTrip hands to Instantiate, so a name
    // in the text must lead back to the very same pointer and not to a copy.
    Sprite& icon = assets.AddSprite("icon");
    Material& glow = assets.AddMaterial("glow");
    struct Case {
        const char* name;
        // Gets the original root, so that a reference can be aimed at an object inside the tree
        // that is written.
        std::function<void(Keeper&, GameObject& root)> set;
        // Gets the root of the copy, because a right reference points into the copy and no longer
        // at the object that was set.
        std::function<void(const Keeper&, GameObject& copy)> check;
    };
    // The values are picked to be awkward. 0.1f has no exact binary form, so the text needs enough
    // digits to give back the same float. An alpha of 0.3 is 76.5 of 255, which two hex digits
    // cannot hold exactly. The title mixes non-ASCII letters with a quote and a line break, which
    // JSON has to escape.
    const Case cases[] = {
        {"bool", [](Keeper& k, GameObject&) { k.awake = true; },
         [](const Keeper& k, GameObject&) { EXPECT_TRUE(k.awake); }},
        {"int", [](Keeper& k, GameObject&) { k.count = -12001; },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.count, -12001); }},
        {"float", [](Keeper& k, GameObject&) { k.weight = 0.1f; },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.weight, 0.1f); }},
        {"string", [](Keeper& k, GameObject&) { k.title = "钥匙 \"A\"\n"; },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.title, "钥匙 \"A\"\n"); }},
        {"Vector2",
         [](Keeper& k, GameObject&) {
             k.size = {1.5f, -2};
         },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.size, Vector2(1.5f, -2)); }},
        {"Vector3",
         [](Keeper& k, GameObject&) {
             k.offset = {1, 2, 3.25f};
         },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.offset, Vector3(1, 2, 3.25f)); }},
        {"Vector4",
         [](Keeper& k, GameObject&) {
             k.margins = {1, 2, 3, 4};
         },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.margins, Vector4(1, 2, 3, 4)); }},
        {"Color", [](Keeper& k, GameObject&) { k.tint = Color::yellow().WithAlpha(0.3f); },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.tint, Color::yellow().WithAlpha(0.3f)); }},
        {"Rect",
         [](Keeper& k, GameObject&) {
             k.area = {0, 0.5f, 2, 3};
         },
         [](const Keeper& k, GameObject&) {
             EXPECT_EQ(k.area, (Rect{0, 0.5f, 2, 3}));
         }},
        {"enum", [](Keeper& k, GameObject&) { k.mood = Mood::Angry; },
         [](const Keeper& k, GameObject&) { EXPECT_EQ(k.mood, Mood::Angry); }},
        {"list of floats",
         [](Keeper& k, GameObject&) {
             k.weights = {0.5f, 0.25f};
         },
         [](const Keeper& k, GameObject&) {
             EXPECT_EQ(k.weights, (std::vector<float>{0.5f, 0.25f}));
         }},
        {"list of enums",
         [](Keeper& k, GameObject&) {
             k.moods = {Mood::Angry, Mood::Calm};
         },
         [](const Keeper& k, GameObject&) {
             EXPECT_EQ(k.moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
         }},
        {"object reference", [](Keeper& k, GameObject& root) { k.target = Child(root, 1); },
         [](const Keeper& k, GameObject& copy) { EXPECT_EQ(k.target.get(), &Child(copy, 1)); }},
        {"root reference", [](Keeper& k, GameObject& root) { k.target = root; },
         [](const Keeper& k, GameObject& copy) { EXPECT_EQ(k.target.get(), &copy); }},
        {"component reference", [](Keeper& k, GameObject& root) { k.button = Child(root, 0).GetComponent<Button>(); },
         [](const Keeper& k, GameObject& copy) { EXPECT_EQ(k.button.get(), Child(copy, 0).GetComponent<Button>()); }},
        {"pointer reference", [](Keeper& k, GameObject& root) { k.image = Child(root, 1).GetComponent<Image>(); },
         [](const Keeper& k, GameObject& copy) { EXPECT_EQ(k.image, Child(copy, 1).GetComponent<Image>()); }},
        {"list of references",
         [](Keeper& k, GameObject& root) {
             // Lamp is put before Door, the reverse of their order in the tree, so the check also
             // shows that a list keeps its own order.
             k.links = {Child(root, 1), Child(root, 0)};
         },
         [](const Keeper& k, GameObject& copy) {
             // Guards the two index accesses below. A failed ASSERT leaves only this lambda, so
             // the loop goes on with the next case.
             ASSERT_EQ(k.links.size(), 2u);
             EXPECT_EQ(k.links[0].get(), &Child(copy, 1));
             EXPECT_EQ(k.links[1].get(), &Child(copy, 0));
         }},
        {"assets", [&](Keeper& k, GameObject&) { k.icon = &icon, k.material = &glow; },
         [&](const Keeper& k, GameObject&) {
             EXPECT_EQ(k.icon.get(), &icon);
             EXPECT_EQ(k.material.get(), &glow);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problems.clear();
        // Each case gets a fresh tree, so a setting from one case cannot leak into the next.
        // Earlier trees and copies are not destroyed here, so several objects named Root exist at
        // once and a path must be resolved within its own copy.
        GameObject& root = MakeTree();
        c.set(*root.GetComponent<Keeper>(), root);
        GameObject& copy = RoundTrip(root);
        ASSERT_NE(copy.GetComponent<Keeper>(), nullptr);
        c.check(*copy.GetComponent<Keeper>(), copy);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString()) << "\n" << text;
    }
}

TEST_F(SceneWriterTest, ObjectsAndTransformsReadBack) {
    GameObject& root = MakeTree();
    root.tag = "Scene";
    root.layer = 3;
    root.transform().SetLocalPosition({1, 2, 3});
    root.transform().SetLocalEulerAngles({0, 180, 45});
    root.transform().SetLocalScale({-1, 2, 1});
    Child(root, 1).SetActive(false);
    auto& rect = Child(root, 0).AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0.5f});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({-20, 40});
    rect.SetAnchoredPosition({5, 6});

    GameObject& copy = RoundTrip(root);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    EXPECT_EQ(copy.tag, "Scene");
    EXPECT_EQ(copy.layer, 3);
    EXPECT_EQ(copy.transform().localPosition(), Vector3(1, 2, 3));
    const Vector3 euler = copy.transform().localEulerAngles();
    // The expected angles are read from the original and not taken from the numbers set above, so
    // both sides go through the same getter. The small tolerance allows for rounding on the way.
    const Vector3 expected = root.transform().localEulerAngles();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(euler[axis], expected[axis], 1e-3) << axis;
    EXPECT_EQ(copy.transform().localScale(), Vector3(-1, 2, 1));
    EXPECT_FALSE(Child(copy, 1).activeSelf());
    // Casting the object's own transform shows that the rect transform took the place of the plain
    // one in the copy and was not merely added beside it.
    auto* copiedRect = dynamic_cast<RectTransform*>(&Child(copy, 0).transform());
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_EQ(copiedRect->anchorMax(), Vector2(1, 0.5f));
    EXPECT_EQ(copiedRect->pivot(), Vector2(0, 1));
    EXPECT_EQ(copiedRect->sizeDelta(), Vector2(-20, 40));
    EXPECT_EQ(copiedRect->anchoredPosition(), Vector2(5, 6));
}

TEST_F(SceneWriterTest, WritingWhatWasReadGivesTheSameText) {
    // The text covers colors, enum names, padding, lists of strings and references with and
    // without a component type after the colon.
    const char* source = R"({"name": "Panel", "rectTransform": {"sizeDelta": [300, 200]}, "components": [
        {"type": "Image", "color": "#FF000080", "imageType": "Filled", "fillMethod": "Vertical", "fillAmount": 0.3},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false},
        {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "MiddleCenter"},
        {"type": "Slider", "maxValue": 5, "value": 2, "fillRect": "Fill", "handleRect": "Fill:RectTransform"},
        {"type": "Dropdown", "options": ["a", "b"], "captionText": "Caption"}],
      "children": [{"name": "Fill", "rectTransform": {}}, {"name": "Caption", "rectTransform": {},
                    "components": [{"type": "Text", "text": "a", "alignment": "LowerLeft"}]}]})";
    GameObject& first = Prefab::Parse(source, "panel.json")->Instantiate(nullptr, &assets, &problems);
    const std::string written = SceneWriter::WriteTemplate(first, "panel.json", &problems);
    GameObject& second = Prefab::Parse(written, "panel.json")->Instantiate(nullptr, &assets, &problems);
    // Compares the second writing with the first, not with the source, since the source may lay
    // out the same content differently. What was written once must come out unchanged after
    // another read.
    EXPECT_EQ(SceneWriter::WriteTemplate(second, "panel.json", &problems), written);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    // A setting lost in the first writing would be missing from both texts and they would still be
    // equal, so one reference is looked for in the text itself.
    EXPECT_NE(written.find("\"handleRect\": \"Fill:RectTransform\""), std::string::npos) << written;
}

TEST_F(SceneWriterTest, WhatCannotBeWrittenIsReportedAndLeftOut) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& root = MakeTree();
    GameObject& twin = GameObject::Create("Door", &root.transform());  // a second "Door"
    twin.AddComponent<Unlisted>();
    Keeper& keeper = *root.GetComponent<Keeper>();
    keeper.target = outside;
    // The path to the twin would be "Door", which already leads to the first Door, so writing it
    // would silently point the copy at the wrong object.
    keeper.links = {twin};
    // A cast from 7 is a valid value of the enum type, but no name is registered for it.
    keeper.mood = static_cast<Mood>(7);

    GameObject& copy = RoundTrip(root);
    std::vector<std::string> messages;
    for (const LoadProblem& p : problems) messages.push_back(p.objectPath + ": " + p.message);
    // The messages follow the order in which the fields were registered, mood, target, then links,
    // and not the order of the assignments above. The root's problems come before those of its
    // child. As the list also takes problems from reading, exactly four entries mean that the
    // remaining text reads back without complaint.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Root: Keeper.mood: the value 7 of Mood has no name",
                            "Root: Keeper.target: refers to \"Outside\", which is outside the tree",
                            "Root: Keeper.links: cannot name \"Door\": an earlier object beside it has the same name",
                            "Root/Door: Unlisted is not a registered component type; it is left out",
                        }));
    const Keeper& read = *copy.GetComponent<Keeper>();
    // Settings that could not be written keep the defaults of a new Keeper: no target and Calm.
    // The link that cannot be named is dropped from the list instead of leaving an empty entry.
    EXPECT_FALSE(read.target);
    EXPECT_TRUE(read.links.empty());
    EXPECT_EQ(read.mood, Mood::Calm);
    // Each problem in the list is also logged as one error, so the counts match.
    EXPECT_EQ(log.Count(LogLevel::Error), problems.size());
}

TEST_F(SceneWriterTest, ASceneWritesItsTopObjectsWithPathsFromTheSceneRoot) {
    GameObject& ui = GameObject::Create("UI");
    GameObject& world = GameObject::Create("World");
    GameObject& door = GameObject::Create("Door", &world.transform());
    // UI refers to an object under another top object. That works in a scene, while a template
    // written from UI alone would have the door outside its tree.
    ui.AddComponent<Keeper>().target = door;
    const std::string written = SceneWriter::WriteScene({&ui, &world}, "scene.json", &problems);
    // Scene paths begin with the name of a top object, because a scene has no single root to start
    // from. In a template the same kind of path starts below the root, as "Fill" does in the panel
    // test.
    EXPECT_NE(written.find("\"target\": \"World/Door\""), std::string::npos) << written;

    auto roots = SceneLoader::LoadSceneText(written, "scene.json", &assets, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    ASSERT_EQ(roots.size(), 2u);
    // UI comes before World in the text, so its reference can be resolved only after the later
    // object has been built. The original door still exists, so the check is against the door of
    // the newly loaded World.
    EXPECT_EQ(roots[0]->GetComponent<Keeper>()->target.get(), &Child(*roots[1], 0));
}
