/*
 * Checks that the game's components can be built from content. One test parses a prefab from JSON,
 * instantiates it and reads the fields that were filled in. The other gathers component class
 * names from the text of the game's headers and looks each one up in ComponentRegistry, so a new
 * component without a registration fails here. Both need a runtime and a call to
 * RegisterGameComponentSettings first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/CommonTip.h"
#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "util/GameComponentSettings.h"

using namespace engine;

TEST(GameComponentSettings, TheTransitionAndTheConfirmationBoxAreSetFromContent) {
    HeadlessRuntime rt;
    RegisterGameComponentSettings();
    // The second call is deliberate: registering again must neither log anything nor spoil the
    // settings.
    RegisterGameComponentSettings();
    FakeAssets assets;
    Sprite& title1 = assets.AddSprite("title1");
    Sprite& title2 = assets.AddSprite("title2");
    LogCapture log;
    // Object paths start at the prefab's root, even for the CommonTip on the nested Tip object,
    // hence Tip/Yes and not Yes. The names in titles are looked up in the assets passed to
    // Instantiate.
    std::unique_ptr<Prefab> hub = Prefab::Parse(R"({"name": "Hub", "components": [
            {"type": "UIAnim", "FadeBg": "FadeBg:Image", "NormalBg": "NormalBg", "titleImg": "Title",
             "raycastMask": "Mask", "titles": ["title1", "title2"], "blinkBg": "Blink", "disslove": "_Dissolve"}],
        "children": [
            {"name": "FadeBg", "components": [{"type": "Image"}]},
            {"name": "NormalBg", "components": [{"type": "Image"}]},
            {"name": "Title", "components": [{"type": "Image"}]},
            {"name": "Blink", "components": [{"type": "Image"}]},
            {"name": "Mask"},
            {"name": "Tip", "components": [{"type": "CanvasGroup"},
                {"type": "CommonTip", "infoText": "Tip/Info", "confirmBtn": "Tip/Yes", "cancelBtn": "Tip/No"}],
             "children": [{"name": "Info", "components": [{"type": "Text"}]},
                          {"name": "Yes", "components": [{"type": "Button"}]},
                          {"name": "No", "components": [{"type": "Button"}]}]}]})",
                                                "hub.json");
    ASSERT_NE(hub, nullptr);
    GameObject& root = hub->Instantiate(nullptr, &assets);
    // A line logged while parsing or instantiating fails the test and shows its own text.
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;

    auto* anim = root.GetComponent<UIAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->FadeBg.get(), root.transform().Find("FadeBg")->gameObject().GetComponent<Image>());
    EXPECT_EQ(anim->raycastMask.get(), &root.transform().Find("Mask")->gameObject());
    // Compared as a whole vector, so the order of the sprites counts too.
    EXPECT_EQ(anim->titles, (std::vector<Sprite*>{&title1, &title2}));
    EXPECT_EQ(anim->disslove, "_Dissolve");

    auto* tip = root.GetComponentInChildren<CommonTip>();
    ASSERT_NE(tip, nullptr);
    // The JSON has no entry for cg; the component has to pick up the CanvasGroup beside it.
    EXPECT_EQ(tip->cg.get(), tip->GetComponent<CanvasGroup>()) << "Awake saw its settings";
    int confirmed = 0;
    tip->ShowCommonTip("?", [&] { ++confirmed; });
    // Pressing the button shows that the reference from the JSON leads to the button the box
    // listens to.
    tip->confirmBtn->Press();
    EXPECT_EQ(confirmed, 1);
}

namespace {

// The game's component classes as its headers declare them: every class below the game's folders
// that derives from engine::Component or engine::Singleton<...>, directly or through another one
// (a class template among them counts as a base, by its name, and is not a component of its own).
std::set<std::string> DeclaredComponentClasses() {
    // Group 1 is a template prefix, group 2 the class name and group 3 the list of bases up to the
    // brace. "class A final : public B {" gives A and "public B ". A forward declaration has no
    // colon and does not match. An enum class with an underlying type does match, but does no
    // harm, as int is not a component.
    const std::regex declaration(R"((template\s*<[^>]*>\s*)?\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)");
    // Keyed by the bare class name, so classes of the same name in different folders share one
    // list of bases.
    std::map<std::string, std::vector<std::string>> basesOf;
    std::set<std::string> templates;
    for (const char* folder :
         {"flow", "persistence", "items", "dialogue", "services", "media", "chapters", "puzzles", "util"}) {
        // ESCAPE_SOURCE_DIR has to come from the build as a string. A folder that does not exist
        // is skipped silently; the minimum count in the test below notices when too little was
        // found.
        const std::filesystem::path root = std::filesystem::path(ESCAPE_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".h") continue;
            // Comments may show a class as an example; only code declares one.
            const std::string text = std::regex_replace(FileSystem::ReadAllText(entry.path().string()).value_or(""),
                                                        std::regex(R"(//[^\n]*)"), "");
            for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
                if ((*it)[1].matched) templates.insert((*it)[2]);
                std::vector<std::string>& bases = basesOf[(*it)[2]];
                std::stringstream list((*it)[3]);
                for (std::string base; std::getline(list, base, ',');) {
                    // Drops access words and white space, so "public engine::Singleton<A>" becomes
                    // "engine::Singleton<A>". Names from engine keep their arguments because the
                    // search below compares with "engine::Singleton<".
                    base = std::regex_replace(base, std::regex(R"(\b(public|protected|private|virtual)\b|\s)"), "");
                    // A base made from one of the game's templates is known by the template's name.
                    bases.push_back(base.starts_with("engine::") ? base : base.substr(0, base.find('<')));
                }
            }
        }
    }
    std::set<std::string> components;
    // Repeats until a pass adds nothing, because the map is walked in name order and a class may
    // come before its base. If A derives from B and B from engine::Component, the first pass adds
    // B, the second A, and the third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : basesOf) {
            if (components.contains(name)) continue;
            for (const std::string& base : bases)
                if (base == "engine::Component" || base.starts_with("engine::Singleton<") ||
                    components.contains(base)) {
                    components.insert(name);
                    grew = true;
                    break;
                }
        }
    }
    // Templates go only now: during the search their names were needed to recognise the classes
    // derived from them.
    for (const std::string& name : templates) components.erase(name);
    return components;
}

}  // namespace

TEST(GameComponentSettings, EveryComponentClassOfTheGameIsRegisteredUnderItsName) {
    HeadlessRuntime rt;
    RegisterGameComponentSettings();
    const std::set<std::string> classes = DeclaredComponentClasses();
    // With an empty set the loop at the end would pass without checking anything, so a minimum
    // count and some known names come first.
    ASSERT_GE(classes.size(), 15u) << "the headers were not found or not understood";
    for (const char* known :
         {"ScenesGlobalManager", "SceneManagerBase", "UIPlayerItemsListCtrl", "UIAnim", "GameAudioManager",
          "PlaySingleAudio", "AdTipManager", "VfxListener", "SpriteRendererGroup"})
        EXPECT_TRUE(classes.contains(known)) << known << " was not recognised as a component class";
    for (const std::string& name : classes) {
        const ComponentType* type = ComponentRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name << " is not registered";
        // The type must also carry this name itself, not just be found by it.
        EXPECT_EQ(type->name(), name);
    }
}
