/*
 * Checks how JSON settings become component fields, from registration to a live object. A small
 * game-side component and its subclass are registered with field names and member pointers,
 * templates are parsed and instantiated against fake assets, and the resulting fields are compared
 * with the JSON. Bad input is checked the other way round: it must leave the default in place and
 * give a problem naming the file, object path and setting. Parse and Instantiate append to one
 * shared problem list, so tests that loop over cases clear it between rounds. The last tests cover
 * the engine's own components, inheritance of settings and a reserved setting name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Prefab.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace {

enum class Lock { Open, Latched, Bolted };

// A game-side component: it registers its settings in a few lines and reads them in Awake.
class Gate : public Component {
public:
    bool locked = false;
    int keyId = 0;
    float speed = 1;
    std::string label;
    Vector2 size{0, 0};
    Vector3 offset{0, 0, 0};
    Color tint = Color::white();
    Lock lock = Lock::Open;
    std::vector<int> codes;
    std::vector<std::string> lines;
    std::vector<Vector2> path;
    // Written in JSON as a path to an object. It is resolved while the prefab is instantiated, and
    // an empty string or null leaves it unset without a problem.
    Ref<GameObject> target;
    Ref<Button> button;
    Ref<Image> image;
    std::vector<Ref<GameObject>> links;
    Ref<Sprite> icon;
    Ref<AudioClip> sound;

    // The count is private and registered through this getter and its setter, which covers the
    // kind of field that has no public member to point at.
    int clicks() const { return clicks_; }
    void SetClicks(int value) { clicks_ = value; }

    // Starts at -1, unlike keyId's default of 0, so a 0 here means Awake ran while keyId was still
    // unset.
    int keyIdInAwake = -1;
    std::string targetInAwake;
    std::string buttonOwnerInAwake;

    // Records what the settings held at the moment Awake ran. The tests can then tell a reference
    // that was resolved before Awake from one that was filled in later, which the final field
    // values alone would not show.
    void Awake() override {
        keyIdInAwake = keyId;
        targetInAwake = target ? target->name() : "";
        buttonOwnerInAwake = button ? button->gameObject().name() : "";
    }

private:
    int clicks_ = 0;
};

// A subclass takes over its base's settings and adds its own.
class Portcullis : public Gate {
public:
    float weight = 0;
};

void RegisterGate() {
    // The order of these pairs is the order in which a wrong value's error lists the accepted
    // names: "expected one of Open, Latched, Bolted".
    EnumNames::Register<Lock>({{"Open", Lock::Open}, {"Latched", Lock::Latched}, {"Bolted", Lock::Bolted}});
    // Required() applies to the field added just before it, so keyId is the one setting a template
    // must give. Moving either line would make a different setting mandatory and break the tests
    // that expect a missing keyId to be reported.
    ComponentRegistry::Register<Gate>("Gate")
        .Field("locked", &Gate::locked)
        .Field("keyId", &Gate::keyId)
        .Required()
        .Field("speed", &Gate::speed)
        .Field("label", &Gate::label)
        .Field("size", &Gate::size)
        .Field("offset", &Gate::offset)
        .Field("tint", &Gate::tint)
        .Field("lock", &Gate::lock)
        .Field("codes", &Gate::codes)
        .Field("lines", &Gate::lines)
        .Field("path", &Gate::path)
        .Field("target", &Gate::target)
        .Field("button", &Gate::button)
        .Field("image", &Gate::image)
        .Field("links", &Gate::links)
        .Field("icon", &Gate::icon)
        .Field("sound", &Gate::sound)
        .Field("clicks", &Gate::clicks, &Gate::SetClicks);
    // Base<Gate>() makes Gate's settings available here as well, including the required keyId.
    // Problems with them are reported under the name Portcullis.
    ComponentRegistry::Register<Portcullis>("Portcullis").Base<Gate>().Field("weight", &Portcullis::weight);
}

class ComponentSettingsTest : public ::testing::Test {
protected:
    // Runs before each test, so the same names are registered again and again within one process,
    // and the registry has to accept that.
    void SetUp() override { RegisterGate(); }

    // A one-object template holding a Gate with the given settings and the key id all need.
    GameObject& LoadGate(const std::string& settings) {
        // The given settings are placed after keyId 7, so "locked": true yields {"type": "Gate",
        // "keyId": 7, "locked": true}. A case that sets keyId itself puts the key in the object
        // twice, and its check relies on the later value winning. Empty settings add no comma,
        // which keeps the JSON valid.
        const std::string text = R"({"name": "Gate", "components": [{"type": "Gate", "keyId": 7)" +
                                 (settings.empty() ? "" : ", " + settings) + "}]}";
        // Storing the result in the member replaces the prefab of the previous call and keeps the
        // new one alive after this method returns. Problems from parsing and from instantiating
        // end up in the same list.
        prefab = Prefab::Parse(text, "gate.json", &problems);
        EXPECT_NE(prefab, nullptr);
        return prefab->Instantiate(nullptr, &assets, &problems);
    }

    // Members are built from top to bottom and destroyed in reverse, so the runtime exists before
    // the log capture and the fake assets are created and is still there when they go.
    HeadlessRuntime rt;
    LogCapture log;
    FakeAssets assets;
    std::unique_ptr<Prefab> prefab;
    std::vector<LoadProblem> problems;
};

}  // namespace

TEST_F(ComponentSettingsTest, EachSettingTypeReadsIntoTheComponent) {
    // The assets must be added before a template that names them is instantiated. The references
    // are kept so the checks can compare addresses, which proves that the very same asset was
    // assigned and not just one with an equal name.
    Sprite& door = assets.AddSprite("door");
    AudioClip& creak = assets.AddClip("creak");
    struct Case {
        const char* settings;
        std::function<void(const Gate&)> check;
    };
    // The cases also fix the lenient conversions. A whole number written as 3.0 is accepted for an
    // int, a Vector3 given two numbers gets z = 0, and a colour without alpha gets alpha 1. In
    // "#FF000080" the last pair is the alpha: hex 80 is 128, so 128 / 255, about 0.5. The last
    // case shows that null and an empty string both mean "no reference" and are not problems.
    const Case cases[] = {
        {R"("locked": true)", [](const Gate& g) { EXPECT_TRUE(g.locked); }},
        {R"("keyId": 12001)", [](const Gate& g) { EXPECT_EQ(g.keyId, 12001); }},
        {R"("keyId": 3.0)", [](const Gate& g) { EXPECT_EQ(g.keyId, 3); }},
        {R"("speed": 2.5)", [](const Gate& g) { EXPECT_FLOAT_EQ(g.speed, 2.5f); }},
        {R"("speed": 4)", [](const Gate& g) { EXPECT_FLOAT_EQ(g.speed, 4.0f); }},
        {R"("label": "门")", [](const Gate& g) { EXPECT_EQ(g.label, "门"); }},
        {R"("size": [3, -4.5])", [](const Gate& g) { EXPECT_EQ(g.size, Vector2(3, -4.5f)); }},
        {R"("offset": [1, 2, 3])", [](const Gate& g) { EXPECT_EQ(g.offset, Vector3(1, 2, 3)); }},
        {R"("offset": [1, 2])", [](const Gate& g) { EXPECT_EQ(g.offset, Vector3(1, 2, 0)); }},
        {R"("tint": [1, 0.5, 0])", [](const Gate& g) { EXPECT_EQ(g.tint, Color(1, 0.5f, 0, 1)); }},
        {R"("tint": [0, 0, 1, 0.25])", [](const Gate& g) { EXPECT_EQ(g.tint, Color(0, 0, 1, 0.25f)); }},
        {R"("tint": "#FF000080")", [](const Gate& g) { EXPECT_EQ(g.tint, Color(1, 0, 0, 128 / 255.0f)); }},
        {R"("tint": "#00ff00")", [](const Gate& g) { EXPECT_EQ(g.tint, Color(0, 1, 0, 1)); }},
        {R"("lock": "Bolted")", [](const Gate& g) { EXPECT_EQ(g.lock, Lock::Bolted); }},
        {R"("codes": [3, 1, 2])",
         [](const Gate& g) {
             // The extra parentheses are needed because the preprocessor does not treat braces as
             // grouping; without them the commas in the list would split it into several macro
             // arguments.
             EXPECT_EQ(g.codes, (std::vector<int>{3, 1, 2}));
         }},
        {R"("codes": [])", [](const Gate& g) { EXPECT_TRUE(g.codes.empty()); }},
        {R"("lines": ["a", "b"])",
         [](const Gate& g) {
             EXPECT_EQ(g.lines, (std::vector<std::string>{"a", "b"}));
         }},
        {R"("path": [[0, 1], [2, 3]])",
         [](const Gate& g) {
             EXPECT_EQ(g.path, (std::vector<Vector2>{{0, 1}, {2, 3}}));
         }},
        {R"("clicks": 5)", [](const Gate& g) { EXPECT_EQ(g.clicks(), 5); }},
        {R"("icon": "door")", [&](const Gate& g) { EXPECT_EQ(g.icon.get(), &door); }},
        {R"("sound": "creak")", [&](const Gate& g) { EXPECT_EQ(g.sound.get(), &creak); }},
        {R"("icon": null, "target": "")", [](const Gate& g) { EXPECT_FALSE(g.icon || g.target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        GameObject& object = LoadGate(c.settings);
        // An ASSERT leaves the test at once, which keeps the next line from dereferencing a null
        // pointer.
        ASSERT_NE(object.GetComponent<Gate>(), nullptr);
        c.check(*object.GetComponent<Gate>());
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
        // LoadGate appends to this list and does not empty it, so without the clear one failing
        // case would make the later ones fail too.
        problems.clear();
    }
}

TEST_F(ComponentSettingsTest, AMistypedSettingIsAnErrorNamingFileObjectAndSettingAndKeepsItsDefault) {
    struct Case {
        const char* settings;
        const char* expected;
        // Tells whether the field still has its initial value after the bad setting was refused.
        // The unknown setting "colour" has no field behind it, so its case simply returns true.
        std::function<bool(const Gate&)> keptDefault;
    };
    // The number cases sit on or beyond the edges of the types. 2147483648 is one above the
    // largest 32-bit int, -2147483649 is one below the smallest, and 18446744073709551615 is 2^64
    // - 1, too big even for a signed 64-bit integer. 1e39 fits a double but exceeds the float
    // maximum of about 3.4e38. Lists are all or nothing: [1, "x"] leaves codes empty and does not
    // keep the 1.
    const Case cases[] = {
        {R"("locked": "yes")", "Gate.locked: expected true or false, got the string \"yes\"",
         [](const Gate& g) { return !g.locked; }},
        {R"("speed": "fast")", "Gate.speed: expected a number", [](const Gate& g) { return g.speed == 1; }},
        {R"("keyId": 1.5)", "Gate.keyId: expected a whole number", [](const Gate& g) { return g.keyId == 0; }},
        {R"("keyId": 3e9)", "Gate.keyId: expected a whole number in the int range, got the number 3000000000.0",
         [](const Gate& g) { return g.keyId == 0; }},
        {R"("keyId": -3e9)", "Gate.keyId: expected a whole number in the int range",
         [](const Gate& g) { return g.keyId == 0; }},
        {R"("keyId": 2147483648)", "Gate.keyId: expected a whole number in the int range",
         [](const Gate& g) { return g.keyId == 0; }},
        {R"("keyId": -2147483649)", "Gate.keyId: expected a whole number in the int range",
         [](const Gate& g) { return g.keyId == 0; }},
        {R"("keyId": 18446744073709551615)", "Gate.keyId: expected a whole number in the int range",
         [](const Gate& g) { return g.keyId == 0; }},
        {R"("speed": 1e39)", "Gate.speed: expected a number in the float range",
         [](const Gate& g) { return g.speed == 1; }},
        {R"("speed": -1e39)", "Gate.speed: expected a number in the float range",
         [](const Gate& g) { return g.speed == 1; }},
        {R"("size": [1e39, 0])", "Gate.size: expected [x, y] of numbers in the float range",
         [](const Gate& g) { return g.size == Vector2(0, 0); }},
        {R"("codes": [1, 3e9])", "Gate.codes: expected a whole number in the int range",
         [](const Gate& g) { return g.codes.empty(); }},
        {R"("label": 3)", "Gate.label: expected a string, got the number 3",
         [](const Gate& g) { return g.label.empty(); }},
        {R"("size": [1, 2, 3])", "Gate.size: expected [x, y]", [](const Gate& g) { return g.size == Vector2(0, 0); }},
        {R"("offset": [1, "2", 3])", "Gate.offset: expected [x, y, z]",
         [](const Gate& g) { return g.offset == Vector3(0, 0, 0); }},
        {R"("tint": "#GG0000")", "Gate.tint: expected a colour",
         [](const Gate& g) { return g.tint == Color::white(); }},
        {R"("lock": "Jammed")", "Gate.lock: expected one of Open, Latched, Bolted, got the string \"Jammed\"",
         [](const Gate& g) { return g.lock == Lock::Open; }},
        {R"("codes": [1, "x"])", "Gate.codes: expected a whole number", [](const Gate& g) { return g.codes.empty(); }},
        {R"("codes": 4)", "Gate.codes: expected a list", [](const Gate& g) { return g.codes.empty(); }},
        {R"("target": 5)", "Gate.target: expected a path", [](const Gate& g) { return !g.target; }},
        {R"("icon": "missing")", "Gate.icon: unknown sprite \"missing\"", [](const Gate& g) { return !g.icon; }},
        {R"("colour": [1, 1, 1])", "Gate: unknown setting \"colour\"", [](const Gate&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Several cases expect the same text, for example the int range message for keyId. Lines
        // left from an earlier case would satisfy the search below even if the current case logged
        // nothing.
        log.lines.clear();
        // The Gate sits on a child so that the reported path has two parts, Gate/Leaf. Most cases
        // leave out the required keyId, so the list may hold a problem about that besides the
        // expected one; the checks therefore do not count on a single entry.
        const std::string text = R"({"name": "Gate", "children": [{"name": "Leaf", "components": [{"type": "Gate", )" +
                                 std::string(c.settings) + "}]}]}";
        prefab = Prefab::Parse(text, "Scenes/gate.json", &problems);
        GameObject& root = prefab->Instantiate(nullptr, &assets, &problems);
        // The logged form is file, object path and message joined by ": ". Many expected texts
        // stop before the "got ..." part, which works because the log is searched for a piece of
        // text and not for a whole line.
        const std::string expected = std::string("Scenes/gate.json: Gate/Leaf: ") + c.expected;
        EXPECT_TRUE(log.Contains(expected)) << "log lacks: " << expected;
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.back().file, "Scenes/gate.json");
        EXPECT_EQ(problems.back().objectPath, "Gate/Leaf");
        const Gate* gate = root.transform().GetChild(0)->gameObject().GetComponent<Gate>();
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(c.keptDefault(*gate));
        problems.clear();
    }
}

TEST_F(ComponentSettingsTest, AMissingRequiredSettingIsAnError) {
    prefab = Prefab::Parse(R"({"name": "Gate", "components": [{"type": "Gate"}]})", "gate.json", &problems);
    prefab->Instantiate(nullptr, &assets, &problems);
    // The problem is delivered in two ways, once in the caller's list and once as an error in the
    // log, and neither may repeat it.
    ASSERT_EQ(problems.size(), 1u);
    // The first Gate is the object's path and the second is the component type; they match only
    // because the template gives the object that name.
    EXPECT_EQ(problems[0].ToString(), "gate.json: Gate: Gate.keyId: missing required setting");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ComponentSettingsTest, AnUnknownComponentTypeIsAnErrorAndTheRestStillLoads) {
    prefab = Prefab::Parse(R"({"name": "Box", "components": [{"type": "Teleporter", "power": 3},
                                                            {"type": "Gate", "keyId": 9}]})",
                           "box.json", &problems);
    GameObject& box = prefab->Instantiate(nullptr, &assets, &problems);
    // Exactly one problem is expected: the unknown type is reported, but its "power" setting does
    // not add a second entry. The Gate listed after it must still be created with its settings.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "box.json: Box: unknown component type \"Teleporter\"");
    ASSERT_NE(box.GetComponent<Gate>(), nullptr);
    EXPECT_EQ(box.GetComponent<Gate>()->keyId, 9);
}

TEST_F(ComponentSettingsTest, AssetSettingsWithoutAResolverAreErrors) {
    prefab = Prefab::Parse(R"({"name": "G", "components": [{"type": "Gate", "keyId": 1, "icon": "door"}]})", "g.json");
    // The second argument is the asset resolver, here null. The asset setting then gets a message
    // of its own, distinct from the "unknown sprite" reported when a resolver is present but does
    // not know the name.
    prefab->Instantiate(nullptr, nullptr, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "Gate.icon: no asset resolver is given to find the sprite \"door\"");
}

TEST_F(ComponentSettingsTest, EngineComponentsReadTheirMainSettings) {
    Sprite& knob = assets.AddSprite("knob");
    Material& glow = assets.AddMaterial("glow");
    Texture2D& photo = assets.AddTexture("photo");
    AudioClip& knock = assets.AddClip("knock");
    struct Case {
        const char* component;
        std::function<void(GameObject&)> check;
    };
    // Each case is one complete component object, which the loop wraps in a template. The checks
    // read the values back through the component's getters, so a setting that was accepted but
    // stored in the wrong place would still fail.
    const Case cases[] = {
        {R"({"type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#102030FF", "depth": 2,
             "rect": [0, 0, 0.5, 1]})",
         [](GameObject& o) {
             auto* camera = o.GetComponent<Camera>();
             ASSERT_NE(camera, nullptr);
             EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.6f);
             // The hex pairs are read as red, green, blue and alpha: 10, 20 and 30 are 16, 32 and
             // 48 in decimal, each divided by 255, and FF gives alpha 1.
             EXPECT_EQ(camera->backgroundColor(), Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1));
             EXPECT_EQ(camera->depth(), 2);
             EXPECT_EQ(camera->rect(), (Rect{0, 0, 0.5f, 1}));
         }},
        {R"({"type": "SpriteRenderer", "sprite": "knob", "color": [1, 0, 0], "sortingOrder": 4, "flipX": true,
             "material": "glow", "sortingLayerName": "Items"})",
         [&](GameObject& o) {
             auto* renderer = o.GetComponent<SpriteRenderer>();
             ASSERT_NE(renderer, nullptr);
             EXPECT_EQ(renderer->sprite(), &knob);
             EXPECT_EQ(renderer->color(), Color::red());
             EXPECT_EQ(renderer->sortingOrder(), 4);
             EXPECT_TRUE(renderer->flipX());
             EXPECT_EQ(renderer->sharedMaterial(), &glow);
             EXPECT_EQ(renderer->sortingLayerName(), "Items");
         }},
        {R"({"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 0]], "startWidth": 0.5})",
         [](GameObject& o) {
             auto* line = o.GetComponent<LineRenderer>();
             ASSERT_NE(line, nullptr);
             EXPECT_EQ(line->positionCount(), 2);
             EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
             EXPECT_FLOAT_EQ(line->startWidth(), 0.5f);
         }},
        {R"({"type": "Image", "sprite": "knob", "color": "#FFFFFF80", "imageType": "Filled", "fillMethod": "Horizontal",
             "fillOrigin": 1, "fillAmount": 0.25, "raycastTarget": false})",
         [&](GameObject& o) {
             auto* image = o.GetComponent<Image>();
             ASSERT_NE(image, nullptr);
             EXPECT_EQ(image->sprite(), &knob);
             EXPECT_FLOAT_EQ(image->color().a, 128 / 255.0f);
             // The setting is called imageType because the key "type" in a component object
             // already says which component to create.
             EXPECT_EQ(image->type(), Image::Type::Filled);
             EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
             EXPECT_EQ(image->fillOrigin(), 1);
             EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
             EXPECT_FALSE(image->raycastTarget());
         }},
        {R"({"type": "VideoPlayer", "url": "Video/1.mp4", "playOnAwake": false, "isLooping": true,
             "targetTexture": "photo"})",
         [&](GameObject& o) {
             auto* player = o.GetComponent<VideoPlayer>();
             ASSERT_NE(player, nullptr);
             EXPECT_EQ(player->url(), "Video/1.mp4");
             EXPECT_FALSE(player->playOnAwake());
             EXPECT_TRUE(player->isLooping());
             EXPECT_EQ(player->targetTexture(), &photo);
         }},
        {R"({"type": "AudioSource", "clip": "knock", "volume": 0.5, "pitch": 2, "loop": true, "priority": 10,
             "playOnAwake": false})",
         [&](GameObject& o) {
             auto* source = o.GetComponent<AudioSource>();
             ASSERT_NE(source, nullptr);
             EXPECT_EQ(source->clip(), &knock);
             EXPECT_FLOAT_EQ(source->volume(), 0.5f);
             EXPECT_FLOAT_EQ(source->pitch(), 2);
             EXPECT_TRUE(source->loop());
             EXPECT_EQ(source->priority(), 10);
             EXPECT_FALSE(source->playOnAwake());
         }},
        {R"({"type": "RawImage", "texture": "photo", "uvRect": [0, 0, 0.5, 0.5]})",
         [&](GameObject& o) {
             auto* raw = o.GetComponent<RawImage>();
             ASSERT_NE(raw, nullptr);
             EXPECT_EQ(raw->texture(), &photo);
             EXPECT_EQ(raw->uvRect(), (Rect{0, 0, 0.5f, 0.5f}));
         }},
        {R"({"type": "Text", "text": "你好", "fontSize": 40, "alignment": "MiddleCenter", "color": [0, 0, 0, 1]})",
         [](GameObject& o) {
             auto* text = o.GetComponent<Text>();
             ASSERT_NE(text, nullptr);
             EXPECT_EQ(text->text(), "你好");
             EXPECT_EQ(text->fontSize(), 40);
             EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
             EXPECT_EQ(text->color(), Color::black());
         }},
        {R"({"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4,
             "direction": "BottomToTop", "interactable": false})",
         [](GameObject& o) {
             auto* slider = o.GetComponent<Slider>();
             ASSERT_NE(slider, nullptr);
             // 4 is whole and lies between 0 and 10, so neither wholeNumbers nor the range gives a
             // reason to change it. A value limited by a range other than the one in the template
             // could show up here.
             EXPECT_FLOAT_EQ(slider->value(), 4);
             EXPECT_FLOAT_EQ(slider->maxValue(), 10);
             EXPECT_EQ(slider->direction(), Slider::Direction::BottomToTop);
             EXPECT_FALSE(slider->interactable());
         }},
        {R"({"type": "Dropdown", "options": ["Guide", "Chapter 1"], "value": 1})",
         [](GameObject& o) {
             auto* dropdown = o.GetComponent<Dropdown>();
             ASSERT_NE(dropdown, nullptr);
             EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"Guide", "Chapter 1"}));
             EXPECT_EQ(dropdown->value(), 1);
         }},
        {R"({"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 1})",
         [](GameObject& o) {
             auto* scaler = o.GetComponent<CanvasScaler>();
             ASSERT_NE(scaler, nullptr);
             EXPECT_EQ(scaler->referenceResolution(), Vector2(1080, 1920));
             EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
         }},
        {R"({"type": "HorizontalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 8, "childAlignment": "LowerRight"})",
         [](GameObject& o) {
             auto* layout = o.GetComponent<HorizontalLayoutGroup>();
             ASSERT_NE(layout, nullptr);
             EXPECT_EQ(layout->padding(), (Padding{1, 2, 3, 4}));
             EXPECT_FLOAT_EQ(layout->spacing(), 8);
             EXPECT_EQ(layout->childAlignment(), TextAnchor::LowerRight);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The wrapper gives the object a rectTransform entry in all cases, so UI components such
        // as Image and others such as Camera or AudioSource can load from the same template text.
        const std::string text =
            std::string(R"({"name": "Thing", "rectTransform": {}, "components": [)") + c.component + "]}";
        prefab = Prefab::Parse(text, "thing.json", &problems);
        ASSERT_NE(prefab, nullptr);
        GameObject& object = prefab->Instantiate(nullptr, &assets, &problems);
        // An ASSERT inside a check leaves only that lambda, so the loop carries on here and the
        // remaining cases still run.
        c.check(object);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
        problems.clear();
    }
}

TEST_F(ComponentSettingsTest, EveryEngineComponentIsRegistered) {
    for (const char* name : {"Camera",
                             "SpriteRenderer",
                             "LineRenderer",
                             "TrailRenderer",
                             "Canvas",
                             "CanvasScaler",
                             "CanvasGroup",
                             "Image",
                             "RawImage",
                             "Text",
                             "TextMesh",
                             "Button",
                             "Toggle",
                             "Slider",
                             "Dropdown",
                             "InputField",
                             "ScrollRect",
                             "HorizontalLayoutGroup",
                             "VerticalLayoutGroup",
                             "ContentSizeFitter",
                             "RectMask2D"}) {
        const ComponentType* type = ComponentRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->canCreate()) << name;
        // A fresh object for each name keeps the components of earlier rounds from affecting the
        // one being added.
        GameObject& object = GameObject::Create("probe");
        Component& added = type->AddTo(object);
        // Closes the circle: the type found by name creates a component, and looking up that
        // component must lead back to the same type entry. A subclass mistaken for its base would
        // fail here.
        EXPECT_EQ(ComponentRegistry::FindFor(added), type) << name;
    }
    // LayoutGroup has an entry in the registry but cannot be put on an object itself, unlike the
    // horizontal and vertical groups in the list above.
    EXPECT_FALSE(ComponentRegistry::Find("LayoutGroup")->canCreate());
}

TEST_F(ComponentSettingsTest, ASubclassInheritsItsBasesSettingsAndReferences) {
    const char* text = R"({"name": "Keep", "components": [
        {"type": "Portcullis", "keyId": 4, "weight": 900, "target": "Chain", "lock": "Latched"}],
        "children": [{"name": "Chain"}]})";
    // The prefab is a temporary that is destroyed at the end of this statement, so the checks that
    // follow rely on the instantiated object not needing it any more.
    GameObject& keep = Prefab::Parse(text, "keep.json")->Instantiate(nullptr, &assets, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    const auto* gate = keep.GetComponent<Portcullis>();
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->weight, 900);
    EXPECT_EQ(gate->lock, Lock::Latched);
    // Chain is a child of the object that holds the component, and its name was already readable
    // in Awake. So the children exist and references are resolved before Awake runs.
    EXPECT_EQ(gate->targetInAwake, "Chain");

    GameObject& copy = GameObject::Instantiate(keep);
    // Copying an object must redirect references that point inside it. The copy's target is the
    // copy's own Chain child; still pointing at the original's child would let changes through the
    // copy reach the wrong object.
    EXPECT_EQ(copy.GetComponent<Portcullis>()->target.get(), &copy.transform().GetChild(0)->gameObject());

    problems.clear();
    Prefab::Parse(R"({"name": "Keep", "components": [{"type": "Portcullis", "weight": 1}]})", "keep.json")
        ->Instantiate(nullptr, &assets, &problems);
    ASSERT_EQ(problems.size(), 1u);
    // The setting is declared on Gate, but the message names Portcullis, the type actually written
    // in the template.
    EXPECT_EQ(problems[0].message, "Portcullis.keyId: missing required setting");
}

TEST_F(ComponentSettingsTest, ASettingCannotTakeTheNameThatNamesTheType) {
    // A component object uses "type" to choose the component class, so a setting with that name
    // could not be told apart from it.
    ComponentRegistry::Register<Gate>("Gate").Field("type", &Gate::label);
    EXPECT_TRUE(log.Contains("cannot have a setting named \"type\""));
    // Logging the error is not enough: the refused field must also be absent from the type, while
    // the Gate entry itself stays available.
    EXPECT_EQ(ComponentRegistry::Find("Gate")->FindField("type"), nullptr);
}
