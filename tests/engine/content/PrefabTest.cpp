/*
 * Checks how a JSON description becomes a tree of live objects. A test parses a text into a
 * Prefab, instantiates it and compares the tree with objects reached by child index, a route that
 * does not use the loader's path lookup. Lever is the probe: its registered fields take references
 * in several forms, and its Awake copies what had been set by then. Mistakes in the text are
 * followed through the list of problems and the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/TempDir.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace {

// Holds references into its tree; it declares no RemapReferences of its own.
class Lever : public Component {
public:
    Ref<GameObject> door;
    Ref<Button> handle;
    Image* lamp = nullptr;
    std::vector<Ref<GameObject>> wires;
    Ref<GameObject> self;
    int strength = 0;

    // Awake copies these from the fields, which separates a setting made before waking from one
    // that is merely there once Instantiate has returned.
    bool doorSeenInAwake = false;
    bool handleSeenInAwake = false;
    // Remains -1 until Awake runs, so a lever that has not woken differs from one that woke with
    // the default strength of 0.
    int strengthInAwake = -1;

    void Awake() override {
        doorSeenInAwake = static_cast<bool>(door);
        handleSeenInAwake = static_cast<bool>(handle);
        strengthInAwake = strength;
    }
};

// The strings are the keys a template uses for the settings. Registering the fields is also what
// lets a clone repoint them, as Lever has no code of its own for that.
void RegisterLever() {
    ComponentRegistry::Register<Lever>("Lever")
        .Field("door", &Lever::door)
        .Field("handle", &Lever::handle)
        .Field("lamp", &Lever::lamp)
        .Field("wires", &Lever::wires)
        .Field("self", &Lever::self)
        .Field("strength", &Lever::strength);
}

// The lever comes first in the file and points forwards at objects built after it.
const char* const kRoom = R"({
  "name": "Room",
  "components": [{"type": "Lever", "door": "Rooms/Room1/Door", "handle": "Rooms/Room1/Door:Button",
                  "lamp": "Lamp", "wires": ["Lamp", "Rooms"], "self": ".", "strength": 3}],
  "children": [
    {"name": "Rooms", "children": [
      {"name": "Room1", "children": [
        {"name": "Door", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "Lamp", "components": [{"type": "Image", "color": [1, 1, 0, 1]}]}]
})";

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterLever(); }

    GameObject& Child(GameObject& parent, int index) { return parent.transform().GetChild(index)->gameObject(); }
    // Follows the first child three times: Rooms, Room1, Door in kRoom. It works on a clone or a
    // second instance too, since it depends on child order and not on names.
    GameObject& DoorOf(GameObject& room) { return Child(Child(Child(room, 0), 0), 0); }

    HeadlessRuntime rt;
    LogCapture log;
    FakeAssets assets;
    std::vector<LoadProblem> problems;
};

}  // namespace

TEST_F(PrefabTest, ReferencesResolveForwardsToObjectsAndComponents) {
    auto prefab = Prefab::Parse(kRoom, "room.json", &problems);
    ASSERT_NE(prefab, nullptr);
    GameObject& room = prefab->Instantiate(nullptr, &assets, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());

    Lever& lever = *room.GetComponent<Lever>();
    GameObject& door = DoorOf(room);
    GameObject& lamp = Child(room, 1);
    // Paths start below the instantiated root, so "Rooms/Room1/Door" leaves out the root's own
    // name, Room.
    EXPECT_EQ(lever.door.get(), &door);
    EXPECT_EQ(lever.handle.get(), door.GetComponent<Button>());
    // "Lamp" names no component, so the type of the field, Image, decides which one is taken from
    // the object.
    EXPECT_EQ(lever.lamp, lamp.GetComponent<Image>());
    ASSERT_EQ(lever.wires.size(), 2u);
    EXPECT_EQ(lever.wires[0].get(), &lamp);
    EXPECT_EQ(lever.wires[1].get(), &Child(room, 0));
    // The dot resolves to the lever's own object, which here is also the root.
    EXPECT_EQ(lever.self.get(), &room);
    EXPECT_FALSE(door.activeSelf());
    EXPECT_TRUE(lamp.activeInHierarchy());
}

TEST_F(PrefabTest, AwakeSeesSettingsAndReferences) {
    auto prefab = Prefab::Parse(kRoom, "room.json");
    GameObject& room = prefab->Instantiate(nullptr, &assets);
    const Lever& lever = *room.GetComponent<Lever>();
    // The door and its button are listed after the lever, so these flags hold only if waking waits
    // until the later objects exist and the references are set.
    EXPECT_TRUE(lever.doorSeenInAwake);
    EXPECT_TRUE(lever.handleSeenInAwake);
    EXPECT_EQ(lever.strengthInAwake, 3);
}

TEST_F(PrefabTest, UnresolvedReferencesAreErrorsWithTheObjectPath) {
    struct Case {
        const char* setting;
        const char* expected;
    };
    // Lookup on the object comes before the type check: Door has no Toggle, so that row reports
    // the absence, while Lamp does have an Image and that row reports the mismatch. The last two
    // rows split the same way, since the lamp has a plain Transform and no RectTransform.
    const Case cases[] = {
        {R"("door": "Rooms/Room2/Door")", "Lever.door: no object at \"Rooms/Room2/Door\""},
        {R"("handle": "Rooms/Room1/Door:Toggle")", "Lever.handle: object \"Rooms/Room1/Door\" has no Toggle"},
        {R"("handle": "Rooms/Room1/Door:Trapdoor")", "Lever.handle: unknown component type \"Trapdoor\""},
        {R"("handle": "Lamp")", "Lever.handle: object \"Lamp\" has no Button"},
        {R"("handle": "Lamp:Image")", "Lever.handle: names a Image, but the setting wants a Button"},
        {R"("door": "Lamp:Image")", "Lever.door: names a component, but the setting wants an object"},
        {R"("wires": ["Lamp", "Nowhere"])", "Lever.wires: no object at \"Nowhere\""},
        {R"("handle": "Lamp:RectTransform")", "Lever.handle: object \"Lamp\" has no RectTransform"},
        {R"("handle": "Lamp:Transform")", "Lever.handle: names a Transform, but the setting wants a Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The tested setting is spliced into the lever on Panel, the third child, so the reference
        // paths still run from Room and not from the lever's object.
        const std::string text = std::string(R"({"name": "Room", "children": [
            {"name": "Rooms", "children": [{"name": "Room1", "children": [
                {"name": "Door", "components": [{"type": "Button"}]}]}]},
            {"name": "Lamp", "components": [{"type": "Image"}]},
            {"name": "Panel", "components": [{"type": "Lever", )") +
                                 c.setting + "}]}]}";
        problems.clear();
        GameObject& room = Prefab::Parse(text, "room.json")->Instantiate(nullptr, &assets, &problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].objectPath, "Room/Panel");
        EXPECT_EQ(problems[0].message.rfind(c.expected, 0), 0u) << problems[0].message;
        const Lever& lever = *Child(room, 2).GetComponent<Lever>();
        // In the row with Lamp and Nowhere, one bad entry leaves the whole list empty, although
        // Lamp alone would resolve. The other rows do not set wires.
        EXPECT_TRUE(lever.wires.empty());
    }
}

TEST_F(PrefabTest, InstantiatingTwiceGivesIndependentTreesPointingInsideThemselves) {
    auto prefab = Prefab::Parse(kRoom, "room.json");
    GameObject& first = prefab->Instantiate(nullptr, &assets);
    GameObject& second = prefab->Instantiate(nullptr, &assets);
    ASSERT_NE(&first, &second);
    const Lever& a = *first.GetComponent<Lever>();
    const Lever& b = *second.GetComponent<Lever>();
    EXPECT_EQ(a.door.get(), &DoorOf(first));
    // Equal paths in both trees must lead to different doors; a template that kept its resolved
    // pointers would send the second lever into the first tree.
    EXPECT_EQ(b.door.get(), &DoorOf(second));
    EXPECT_EQ(b.lamp, Child(second, 1).GetComponent<Image>());
    EXPECT_EQ(b.self.get(), &second);

    // Changing the first lamp must leave the second with the colour from the file, (1, 1, 0, 1),
    // so the two images share no colour state.
    Child(first, 1).GetComponent<Image>()->SetColor(Color::red());
    EXPECT_EQ(Child(second, 1).GetComponent<Image>()->color(), Color(1, 1, 0, 1));
}

TEST_F(PrefabTest, CloningALoadedTreeRepointsRegisteredReferenceSettings) {
    GameObject& room = Prefab::Parse(kRoom, "room.json")->Instantiate(nullptr, &assets);
    GameObject& outside = GameObject::Create("Outside");
    room.GetComponent<Lever>()->wires.push_back(outside);

    GameObject& copy = GameObject::Instantiate(room);
    const Lever& lever = *copy.GetComponent<Lever>();
    EXPECT_EQ(lever.door.get(), &DoorOf(copy));
    EXPECT_EQ(lever.handle.get(), DoorOf(copy).GetComponent<Button>());
    EXPECT_EQ(lever.lamp, Child(copy, 1).GetComponent<Image>());
    EXPECT_EQ(lever.self.get(), &copy);
    ASSERT_EQ(lever.wires.size(), 3u);
    EXPECT_EQ(lever.wires[0].get(), &Child(copy, 1));
    EXPECT_EQ(lever.wires[2].get(), &outside);  // outside the tree: kept
    EXPECT_TRUE(lever.doorSeenInAwake);
}

TEST_F(PrefabTest, TransformsAndRectTransformsAreReadInline) {
    const char* text = R"({"name": "Root", "tag": "Scene", "layer": 5,
        "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2]},
        "children": [{"name": "Canvas", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "sizeDelta": [0, 0]},
            "children": [{"name": "Panel", "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                "pivot": [0, 1], "sizeDelta": [200, 100], "anchoredPosition": [10, -20]}}]}]})";
    GameObject& root = Prefab::Parse(text, "root.json")->Instantiate(nullptr, &assets, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    EXPECT_EQ(root.tag, "Scene");
    EXPECT_EQ(root.layer, 5);
    EXPECT_EQ(root.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(root.transform().localEulerAngles().z, 90, 1e-3);
    // The file gives just two numbers, [2, 2], and the missing z is taken as 1.
    EXPECT_EQ(root.transform().localScale(), Vector3(2, 2, 1));
    auto* panel = dynamic_cast<RectTransform*>(&Child(Child(root, 0), 0).transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pivot(), Vector2(0, 1));
    EXPECT_EQ(panel->sizeDelta(), Vector2(200, 100));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(10, -20));
}

TEST_F(PrefabTest, StructuralMistakesAreReported) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each row yields one problem, so the two-number position beside skew counts as valid. In the
    // range rows, 3e9 is above the int maximum of 2147483647, and 1e39 fits a double but not a
    // float, whose maximum is about 3.4e38. A name of the wrong type is reported without an object
    // path.
    const Case cases[] = {
        {R"({"name": "A", "colour": 1})", "room.json: A: unknown key \"colour\""},
        {R"({"name": "A", "transform": {"position": [1, 2], "skew": 3}})", "room.json: A: unknown transform key"},
        {R"({"name": "A", "transform": {"position": "up"}})", "room.json: A: \"position\": expected [x, y, z]"},
        {R"({"name": "A", "components": [{"type": "Transform"}]})", "room.json: A: Transform is written in"},
        {R"({"name": "A", "components": [{"color": 1}]})", "room.json: A: a component must be an object with"},
        {R"({"name": "A", "components": [{"type": "LayoutGroup"}]})",
         "room.json: A: component type \"LayoutGroup\" is a base"},
        {R"({"name": "A", "children": 3})", "room.json: A: \"children\" must be a list"},
        {R"({"name": 4})", "room.json: \"name\" must be a string"},
        {R"({"name": "A", "active": 1})", "room.json: A: \"active\": expected true or false"},
        {R"({"name": "A", "layer": 3e9})", "room.json: A: \"layer\": expected a whole number in the int range"},
        {R"({"name": "A", "layer": -3e9})", "room.json: A: \"layer\": expected a whole number in the int range"},
        {R"({"name": "A", "transform": {"scale": [1e39, 1]}})",
         "room.json: A: \"scale\": expected [x, y, z] of numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        problems.clear();
        log.lines.clear();
        auto prefab = Prefab::Parse(c.text, "room.json", &problems);
        // These texts are valid JSON objects, so a template is made in spite of the mistake. The
        // same list goes to Parse and Instantiate, and the count of one below covers both: a
        // mistake is not reported again by the second call.
        ASSERT_NE(prefab, nullptr);
        prefab->Instantiate(nullptr, &assets, &problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].ToString().rfind(c.expected, 0), 0u) << problems[0].ToString();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(PrefabTest, MalformedTextIsRefused) {
    // Cut-off JSON, a list where an object is needed, and empty text give no template at all,
    // unlike the mistakes inside a well-formed object.
    for (const char* text : {"{\"name\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        problems.clear();
        EXPECT_EQ(Prefab::Parse(text, "bad.json", &problems), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "bad.json");
    }
}

TEST_F(PrefabTest, LoadsFromAFileAndNamesItAfterTheFile) {
    TempDir dir("prefab");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir.File("Slot.json")) << R"({"name": "Slot", "components": [{"type": "Image"}]})";
    auto prefab = Prefab::Load(dir.File("Slot.json"));
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "Slot");
    EXPECT_NE(prefab->Instantiate().GetComponent<Image>(), nullptr);

    EXPECT_EQ(Prefab::Load(dir.File("Missing.json"), &problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(log.Contains("Missing.json"));
}

TEST_F(PrefabTest, InstantiatesUnderAParentAndInAnInactiveParentStaysAsleep) {
    auto prefab = Prefab::Parse(kRoom, "room.json");
    GameObject& holder = GameObject::Create("Holder");
    holder.SetActive(false);
    GameObject& room = prefab->Instantiate(&holder.transform(), &assets);
    EXPECT_EQ(room.transform().parent(), &holder.transform());
    EXPECT_TRUE(room.activeSelf());
    EXPECT_FALSE(room.activeInHierarchy());
    EXPECT_EQ(room.GetComponent<Lever>()->strengthInAwake, -1);
    // Activating the holder wakes the room within the call, without a frame step, and Awake then
    // sees the settings stored at load.
    holder.SetActive(true);
    EXPECT_EQ(room.GetComponent<Lever>()->strengthInAwake, 3);
    EXPECT_TRUE(room.GetComponent<Lever>()->handleSeenInAwake);
}

// In a scene, paths begin with the name of a top object, so a reference can cross from one top
// object to another. UI is listed first and points to World/Door, so both trees must exist before
// the references are resolved and the lever wakes.
TEST_F(PrefabTest, ASceneFileBuildsEveryTopObjectWithPathsFromTheSceneRoot) {
    const char* text = R"({"objects": [
        {"name": "UI", "components": [{"type": "Lever", "door": "World/Door", "self": "UI"}]},
        {"name": "World", "children": [{"name": "Door"}]}]})";
    auto roots = SceneLoader::LoadSceneText(text, "Scenes/Test.json", &assets, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    ASSERT_EQ(roots.size(), 2u);
    const Lever& lever = *roots[0]->GetComponent<Lever>();
    EXPECT_EQ(lever.door.get(), &Child(*roots[1], 0));
    EXPECT_EQ(lever.self.get(), roots[0]);
    EXPECT_TRUE(lever.doorSeenInAwake);
}
