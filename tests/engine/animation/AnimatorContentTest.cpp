/*
 * Loads animator controllers the way a game does, from content files named by a scene, and checks
 * both the playing result and the problems the content check lists. A test writes a scene list, a
 * scene and a controller into a temporary content folder, then starts a runtime on it. The files
 * must be written before the load or check that reads them. One test plays a valid controller, and
 * the others compare the listed problems with expected pieces of text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// A component whose "OnShown" the clips of these tests may call.
class ShownProbe : public Component {
public:
    int shown = 0;
    // The static local runs the registration once per process, however many tests call this,
    // because the method table is shared by all of them.
    static void RegisterOnce() {
        static const bool registered = [] {
            AnimationEvents::Register<ShownProbe>("OnShown",
                                                  [](ShownProbe& probe, const AnimationEvent&) { ++probe.shown; });
            return true;
        }();
        (void)registered;
    }
};

// Puts one problem on each line, so an empty result means there were none and a failed search can
// print the whole list.
std::string Listed(const std::vector<LoadProblem>& problems) {
    std::string text;
    for (const LoadProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}

constexpr const char* kScene = R"({"objects": [{"name": "Door", "components": [
    {"type": "Animator", "controller": "%s", "speed": 2}],
    "children": [{"name": "Lid"}]}]})";

// Swaps the two characters of the placeholder for the controller's name. The name goes into the
// JSON as it is, so it must not need escaping.
std::string SceneWith(const std::string& controller) {
    std::string text = kScene;
    text.replace(text.find("%s"), 2, controller);
    return text;
}

}  // namespace

TEST(AnimatorContent, AControllerOfTheResourcesOrABundleIsLoadedWithTheScene) {
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Room", "file": "Scenes/Room.json"}]})");
    // The scene names the asset by its path below Resources without extension; this description
    // gives the type and the file beside it that holds the states and clips.
    folder.Write("Resources/Animations/Door.asset.json", R"({"type": "AnimatorController", "file": "Door.json"})");
    folder.Write("Resources/Animations/Door.json", R"({"type": "AnimatorController",
        "states": [{"name": "Open", "clip": "open"}],
        "clips": [{"name": "open", "length": 1, "tracks": [{"path": "Lid", "property": "localPosition",
                   "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 100]}]}]}]})");
    folder.Write("Scenes/Room.json", SceneWith("Animations/Door"));
    HeadlessRuntime rt(folder.Options());
    LogCapture log;
    SceneManager::LoadScene("Room");
    // Two frames of zero length let the scene load and the animator take its first pass while the
    // clip stays at time 0.
    rt.Step(0);
    rt.Step(0);
    auto* animator = GameObject::Find("Door")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_FLOAT_EQ(animator->speed(), 2);
    // At the scene's speed of 2, a quarter of a second moves the clip to 0.5 s of its 1 s, which
    // puts the lid halfway between 0 and 100.
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(animator->transform().Find("Lid")->localPosition().y, 50);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(Listed(ContentCheck::Run()).empty());
}

TEST(AnimatorContent, TheContentCheckShowsEachProblemOfABrokenController) {
    // With the method registered, the check can tell an event that exists but has no receiver on
    // the door from one that nobody registered.
    ShownProbe::RegisterOnce();
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Room", "file": "Scenes/Room.json"}]})");
    // Packs many separate mistakes into one controller, so the check has to carry on after each
    // and not stop at the first. Some can be seen in the controller alone, such as the missing
    // state Ajar; others need the scene's object, such as Hinge, which the door does not have as a
    // child.
    folder.Bundle("anims", R"([{"name": "DoorBroken", "type": "AnimatorController",
        "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Odd", "type": "Vector"}],
        "states": [{"name": "Shut", "clip": "shut",
                    "transitions": [{"to": "Ajar", "conditions": [{"parameter": "Open", "mode": "If"}]},
                                    {"to": "Shut", "conditions": [{"parameter": "Open", "mode": "Greater"}]}]},
                   {"name": "Empty"}],
        "clips": [{"name": "shut", "length": 1,
                   "tracks": [{"path": "Lid", "property": "wobble", "keys": [{"time": 0, "value": 1}]},
                              {"path": "Hinge", "property": "localScale", "keys": [{"time": 0, "value": [1, 1]}]},
                              {"path": "Lid", "property": "SpriteRenderer.color.a", "keys": [{"time": 0, "value": 1}]},
                              {"path": "Lid", "property": "localPosition", "keys": [{"time": 1, "value": [0, 0]}, {"time": 0, "value": [1, 1]}]},
                              {"path": "Lid", "property": "active", "interpolation": "Linear", "keys": [{"time": 0, "value": true}]}],
                   "events": [{"time": 0.5, "function": "NobodyHasThis"}, {"time": 0.75, "function": "OnShown"}]}]}])");
    folder.Write("Scenes/Room.json", SceneWith("DoorBroken"));
    TempDir data("data");
    HeadlessRuntime rt(folder.Options());
    LogCapture log;
    const std::string listed = Listed(ContentCheck::Run());
    // Pairs the name of a mistake, shown when the search fails, with a piece of the message it
    // must produce.
    struct Expected {
        const char* what;
        const char* text;
    };
    for (const Expected& e :
         {Expected{"unknown parameter type", "unknown parameter type \"Vector\""},
          Expected{"transition to no state", "there is no state 'Ajar'"},
          Expected{"condition of the wrong mode", "does not suit the parameter 'Open'"},
          Expected{"state with no clip", "state 'Empty': the state has no clip"},
          Expected{"unknown property", "unknown property \"wobble\""},
          Expected{"key out of order", "comes before the one above it"},
          Expected{"discrete track with interpolation", "a track of active is always constant"},
          Expected{"event nobody registered", "no component registers the event method \"NobodyHasThis\""},
          Expected{"bad track path", "Scenes/Room.json: Door: "},
          Expected{"bad track path", "no object 'Hinge' below the animator"},
          Expected{"missing component", "the object has no SpriteRenderer"},
          Expected{"event without receiver", "calls \"OnShown\", which no component of 'Door' has"}}) {
        SCOPED_TRACE(e.what);
        EXPECT_NE(listed.find(e.text), std::string::npos) << listed;
    }
    // A mistake inside the controller is reported under the bundle's file and the asset's name,
    // while the bad track path above is reported under the scene and object that use it.
    EXPECT_NE(listed.find("AssetBundles/anims/bundle.json: DoorBroken: the animator controller: "), std::string::npos)
        << listed;
    // The keys used are all known and both transitions have a condition, so neither complaint may
    // appear among the real ones.
    EXPECT_EQ(listed.find("unknown key"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("needs a condition or an exit time"), std::string::npos) << listed;
}

TEST(AnimatorContent, AnAnimatorWithoutAControllerOrWithAnUnknownOneIsReported) {
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Room", "file": "Scenes/Room.json"}]})");
    // Object A leaves the controller out and B names one that does not exist; both must be listed
    // from a single check.
    folder.Write("Scenes/Room.json", R"({"objects": [{"name": "A", "components": [{"type": "Animator"}]},
        {"name": "B", "components": [{"type": "Animator", "controller": "Animations/Nowhere"}]}]})");
    HeadlessRuntime rt(folder.Options());
    LogCapture log;
    const std::string listed = Listed(ContentCheck::Run());
    EXPECT_NE(listed.find("Scenes/Room.json: A: the animator has no controller"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Animations/Nowhere"), std::string::npos) << listed;
}
