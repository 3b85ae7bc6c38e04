/*
 * Plays small controllers written as JSON in the tests and checks state times, written properties,
 * transitions, parameters, clock scaling and animation events. The fixture parses a controller,
 * puts it on a new object beside an event recorder and steps a headless runtime by exact amounts.
 * An animator's first frame samples the default state at time 0 whatever the frame's length, so
 * tests usually spend one step on it before they measure. Expected values then follow from the
 * clip's keys and the seconds stepped since.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// Records the animation events it receives, with the state time at which they came.
class EventProbe : public Component {
public:
    struct Call {
        std::string name;
        std::string text;
        double frameTime;
    };
    std::vector<Call> calls;
    // Runs after the call has been recorded, so it can read the event from calls.back(). It may be
    // empty.
    std::function<void(EventProbe&)> onHit;

    // Registers both methods once per process, since the table of event methods is shared between
    // tests.
    static void RegisterOnce() {
        static const bool registered = [] {
            AnimationEvents::Register<EventProbe>("OnHit", [](EventProbe& probe, const AnimationEvent& event) {
                probe.calls.push_back({event.functionName, event.stringParameter, Time::timeAsDouble()});
                if (probe.onHit) probe.onHit(probe);
            });
            // Unlike OnHit, this one records the call without running the onHit hook.
            AnimationEvents::Register<EventProbe>("OnOther", [](EventProbe& probe, const AnimationEvent& event) {
                probe.calls.push_back({event.functionName, event.stringParameter, Time::timeAsDouble()});
            });
            return true;
        }();
        (void)registered;
    }
};

// A controller with one state "Move" playing `clip` (a clip's JSON without its name).
std::string OneState(const std::string& clip, const std::string& extra = "") {
    // The clip text is spliced in after the name and must not begin with a comma. The extra text
    // follows the clips array directly, so it must bring its own leading comma.
    return R"({"states": [{"name": "Move", "clip": "c"}], "clips": [{"name": "c", )" + clip + "}]" + extra + "}";
}

constexpr const char* kMoveX = R"("length": 2, "tracks": [{"property": "localPosition",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [10, 0, 0]}]}])";

// Combines a temporary content folder with a runtime, and keeps the parsed controllers alive while
// the animators point to them.
class AnimatorTest : public ::testing::Test, public ContentFolder {
protected:
    AnimatorTest() {
        EventProbe::RegisterOnce();
        Write("Resources/Sprites/open.asset.json", R"({"type": "Sprite", "file": "open.png", "size": [4, 4]})");
        Write("Resources/Sprites/shut.asset.json", R"({"type": "Sprite", "file": "shut.png", "size": [4, 4]})");
        // Created here and not in the initializer list, so the sprite files already exist when the
        // runtime starts on the folder.
        rt = std::make_unique<HeadlessRuntime>(Options());
    }

    // Parses a controller that is expected to be free of problems. The fixture owns it, and the
    // returned reference stays valid when more are added, because the vector moves pointers and
    // not controllers.
    AnimatorController& Controller(const std::string& json) {
        LogCapture log;
        controllers.push_back(AnimatorController::Parse(json, "Test", "test.controller"));
        // The first problem is read only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(controllers.back()->problems().empty()) << controllers.back()->problems().front();
        return *controllers.back();
    }

    // Puts the recorder and the animator on the same object, so the recorder receives that
    // animator's events. The probe member follows the latest object made, so a test with several
    // animators sees the last one's recorder.
    Animator& Make(const std::string& json, const std::string& name = "Door") {
        GameObject& object = GameObject::Create(name);
        probe = &object.AddComponent<EventProbe>();
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(&Controller(json));
        return animator;
    }

    float X(const Animator& animator) const { return animator.transform().localPosition().x; }

    std::unique_ptr<HeadlessRuntime> rt;
    std::vector<std::unique_ptr<AnimatorController>> controllers;
    EventProbe* probe = nullptr;
};

// ---------------------------------------------------------------- playing states

TEST_F(AnimatorTest, TheDefaultStateIsSampledOnTheFirstPassAndThenAdvances) {
    Animator& animator = Make(OneState(kMoveX));
    // An odd starting place, so that the first pass has something to overwrite with the clip's key
    // at 0.
    animator.transform().SetLocalPosition({7, 0, 0});
    // The frame lasts 0.25 s, yet the state stays at time 0: the first pass samples and does not
    // advance.
    rt->Step(0.25);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Move"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(X(animator), 0);
    // Half a second of the 2 s clip gives a normalized time of 0.25 and x = 10 * 0.25 = 2.5.
    rt->Step(0.5);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 2);
    EXPECT_FLOAT_EQ(X(animator), 2.5f);
}

TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTimeGiven) {
    Animator& animator = Make(OneState(kMoveX));
    rt->Step(0.5);
    // Starts halfway through the clip, and the state info shows it before any frame has run.
    animator.Play("Move", -1, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // As with the default state, the first frame after Play samples the given time without
    // advancing, so x is 5; the next half second brings it to 7.5.
    rt->Step(0.5);
    EXPECT_FLOAT_EQ(X(animator), 5);
    rt->Step(0.5);
    EXPECT_FLOAT_EQ(X(animator), 7.5f);
}

TEST_F(AnimatorTest, ALoopingClipCountsOnPastOneAndAOneShotStopsAtItsEnd) {
    Animator& looping = Make(OneState(std::string(kMoveX) + R"(, "loop": true)"), "Looping");
    Animator& once = Make(OneState(kMoveX), "Once");
    rt->Step(0);
    // Five seconds are 2.5 rounds of the 2 s clip. The looping state keeps counting and shows the
    // middle of its third round, x = 5, while the other stays at 1 with x = 10.
    rt->Advance(5, 0.25);
    EXPECT_FLOAT_EQ(looping.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(X(looping), 5);
    EXPECT_FLOAT_EQ(once.GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_FLOAT_EQ(X(once), 10);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateOrLayerIsAnErrorAndChangesNothing) {
    Animator& animator = Make(R"({"states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}],
        "clips": [{"name": "c", )" +
                              std::string(kMoveX) + "}]}");
    rt->Step(0.5);
    rt->Step(0.5);
    LogCapture log;
    animator.Play("Nowhere");
    // The state exists but the controller has no layer 1, so this is the second error.
    animator.Play("B", 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

// ---------------------------------------------------------------- interpolation and tracks

TEST_F(AnimatorTest, EachInterpolationShapesTheValueBetweenKeys) {
    // Holds the values expected at a quarter and three quarters of the way from 0 to 1.
    struct Case {
        const char* interpolation;
        float atQuarter;
        float atThreeQuarters;
    };
    // Smooth follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and at 0.75 it is
    // 1.6875 - 0.84375 = 0.84375.
    for (const Case& c : {Case{"Constant", 0, 0}, Case{"Linear", 0.25f, 0.75f}, Case{"Smooth", 0.15625f, 0.84375f}}) {
        SCOPED_TRACE(c.interpolation);
        Animator& animator = Make(OneState(R"("length": 1, "tracks": [{"property": "CanvasGroup.alpha",
            "interpolation": ")" + std::string(c.interpolation) +
                                           R"(",
            "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}])"),
                                  c.interpolation);
        CanvasGroup& group = animator.gameObject().AddComponent<CanvasGroup>();
        // The CanvasGroup was added after the controller was set, so the animator has to look up
        // its track targets again.
        animator.Rebind();
        rt->Step(0);
        rt->Step(0.25);
        EXPECT_NEAR(group.alpha(), c.atQuarter, 1e-5);
        rt->Step(0.5);
        EXPECT_NEAR(group.alpha(), c.atThreeQuarters, 1e-5);
        // Reaches the last key, where even the constant track takes the value 1.
        rt->Step(0.25);
        EXPECT_NEAR(group.alpha(), 1, 1e-5);
        // Keeps the animators of finished cases from running along with the next one.
        GameObject::Destroy(&animator.gameObject());
    }
}

TEST_F(AnimatorTest, EveryTrackKindWritesItsProperty) {
    GameObject& root = GameObject::Create("Root");
    GameObject& lid = GameObject::Create("Lid", &root.transform());
    SpriteRenderer& renderer = lid.AddComponent<SpriteRenderer>();
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    Image& image = panel.AddComponent<Image>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Material material("Test");
    image.SetMaterial(&material);
    GameObject& glow = GameObject::Create("Glow", &lid.transform());
    // The children and their components exist by now, so the track paths can be resolved without a
    // Rebind.
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(&Controller(OneState(R"("length": 1, "tracks": [
        {"path": "Lid", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
        {"path": "Lid", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]},
        {"path": "Lid", "property": "localScale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 3]}]},
        {"path": "Lid", "property": "SpriteRenderer.color", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0.5, 0, 1]}]},
        {"path": "Lid", "property": "SpriteRenderer.color.a", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]},
        {"path": "Lid", "property": "SpriteRenderer.sprite", "keys": [{"time": 0, "value": "shut"}, {"time": 0.5, "value": "Sprites/open"}]},
        {"path": "Lid", "property": "SpriteRenderer.material._Glow", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
        {"path": "Lid/Glow", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
        {"path": "Panel", "property": "Image.color", "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [0, 0, 1, 0.5]}]},
        {"path": "Panel", "property": "Image.color.a", "keys": [{"time": 1, "value": 0.25}]},
        {"path": "Panel", "property": "Image.sprite", "keys": [{"time": 0, "value": "Sprites/shut"}]},
        {"path": "Panel", "property": "Image.material._Wave", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 3}]},
        {"path": "Panel", "property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}])")));
    rt->Step(0);
    EXPECT_TRUE(glow.activeSelf());
    // Halfway through the clip: blended tracks should show the middle of their keys, and the
    // sprite and active tracks should just have reached their second key.
    rt->Step(0.5);
    const Vector3 position = lid.transform().localPosition();
    EXPECT_FLOAT_EQ(position.x, 1);
    EXPECT_FLOAT_EQ(position.y, 2);
    EXPECT_NEAR(lid.transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_FLOAT_EQ(lid.transform().localScale().x, 2);
    // The scale keys give two numbers, and the missing z must come out as 1, not 0, which would
    // flatten the object.
    EXPECT_FLOAT_EQ(lid.transform().localScale().z, 1);
    // Green runs from 0 to 0.5, so its middle is 0.25.
    EXPECT_FLOAT_EQ(renderer.color().g, 0.25f);
    EXPECT_FLOAT_EQ(renderer.color().a, 0.75f);  // the alpha track comes after the colour's
    ASSERT_NE(renderer.sprite(), nullptr);
    // The track must use the very sprite that Resources hands out, not a second copy.
    EXPECT_EQ(renderer.sprite(), Resources::Load<Sprite>("Sprites/open"));
    EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_Glow"), 1);
    // A key counts from its own time on: the one at 0.5 s already holds at exactly 0.5 s.
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_FLOAT_EQ(image.color().b, 0.5f);
    EXPECT_FLOAT_EQ(image.color().a, 0.25f);
    EXPECT_EQ(image.sprite(), Resources::Load<Sprite>("Sprites/shut"));
    // The track writes into the material the image was given, so the change can be read there:
    // half of 3 is 1.5.
    EXPECT_FLOAT_EQ(material.GetFloat("_Wave"), 1.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
}

// ---------------------------------------------------------------- transitions

constexpr const char* kTwoStates = R"({"parameters": [
        {"name": "Open", "type": "Bool"}, {"name": "Count", "type": "Int"},
        {"name": "Force", "type": "Float"}, {"name": "Knock", "type": "Trigger"}],
    "states": [{"name": "Idle", "clip": "idle", "transitions": [{"to": "Active", "conditions": [%s]}]},
               {"name": "Active", "clip": "active"}],
    "clips": [{"name": "idle", "length": 1, "loop": true,
               "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}]}]},
              {"name": "active", "length": 1,
               "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [5, 0]}]}]}]})";

// Fills the conditions of the transition from Idle to Active. Idle holds x at 0 and Active holds
// it at 5, so the position also tells which state is being shown.
std::string WithConditions(const std::string& conditions) {
    std::string text = kTwoStates;
    text.replace(text.find("%s"), 2, conditions);
    return text;
}

TEST_F(AnimatorTest, TransitionsFollowEachKindOfParameter) {
    // Pairs a condition with one setting that must leave it unmet and one that must meet it.
    struct Case {
        const char* name;
        const char* condition;
        std::function<void(Animator&)> unmet;
        std::function<void(Animator&)> met;
    };
    // The numeric cases sit on the edge of their condition: Greater with threshold 2 refuses 2 and
    // accepts 3, and Less with -0.5 refuses -0.5 and accepts -0.6.
    const std::vector<Case> cases = {
        {"bool", R"({"parameter": "Open", "mode": "If"})", [](Animator& a) { a.SetBool("Open", false); },
         [](Animator& a) { a.SetBool("Open", true); }},
        {"not bool", R"({"parameter": "Open", "mode": "IfNot"})", [](Animator& a) { a.SetBool("Open", true); },
         [](Animator& a) { a.SetBool("Open", false); }},
        {"int greater", R"({"parameter": "Count", "mode": "Greater", "threshold": 2})",
         [](Animator& a) { a.SetInteger("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 3); }},
        {"int equals", R"({"parameter": "Count", "mode": "Equals", "threshold": 4})",
         [](Animator& a) { a.SetInteger("Count", 3); }, [](Animator& a) { a.SetInteger("Count", 4); }},
        {"int not equal", R"({"parameter": "Count", "mode": "NotEqual", "threshold": 0})",
         [](Animator& a) { a.SetInteger("Count", 0); }, [](Animator& a) { a.SetInteger("Count", -1); }},
        {"float less", R"({"parameter": "Force", "mode": "Less", "threshold": -0.5})",
         [](Animator& a) { a.SetFloat("Force", -0.5f); }, [](Animator& a) { a.SetFloat("Force", -0.6f); }},
        {"trigger", R"({"parameter": "Knock", "mode": "If"})", [](Animator& a) { a.ResetTrigger("Knock"); },
         [](Animator& a) { a.SetTrigger("Knock"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new animator for each case starts in Idle with its own parameters, so no case depends
        // on the one before.
        Animator& animator = Make(WithConditions(c.condition), c.name);
        c.unmet(animator);
        rt->Step(0.1);
        // A second frame makes sure the transition is still refused once the state is running and
        // not just on the first pass.
        rt->Step(0.1);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        c.met(animator);
        // The transition has no duration, so this one frame both changes the state and writes the
        // new position.
        rt->Step(0.1);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Active"));
        EXPECT_FLOAT_EQ(X(animator), 5);
        GameObject::Destroy(&animator.gameObject());
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItStarts) {
    // Both states lead to the other on the same trigger, so a trigger left set after the first
    // transition would send the animator straight back to A.
    Animator& animator = Make(R"({"parameters": [{"name": "Knock", "type": "Trigger"}],
        "states": [{"name": "A", "clip": "c", "transitions": [{"to": "B", "conditions": [{"parameter": "Knock", "mode": "If"}]}]},
                   {"name": "B", "clip": "c", "transitions": [{"to": "A", "conditions": [{"parameter": "Knock", "mode": "If"}]}]}],
        "clips": [{"name": "c", "length": 1, "loop": true}]})");
    rt->Step(0.1);
    animator.SetTrigger("Knock");
    rt->Step(0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
    // Further frames would reveal a late return to A.
    rt->StepFrames(5, 0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, AnExitTimeHoldsTheTransitionUntilTheStateReachesIt) {
    Animator& animator = Make(R"({"states": [
            {"name": "Open", "clip": "c", "transitions": [{"to": "Rest", "hasExitTime": true, "exitTime": 0.75}]},
            {"name": "Rest", "clip": "c"}],
        "clips": [{"name": "c", "length": 2}]})");
    rt->Step(0.5);
    // The first step only samples, so this leaves the state at 1.25 s of 2 s, or 0.625, short of
    // the exit time 0.75.
    rt->Advance(1.25, 0.25);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // Now 1.5 s of 2 s is exactly 0.75, which is enough to leave. Rest begins at time 0 in the
    // same frame.
    rt->Step(0.25);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, ACrossFadeBlendsOverItsDurationAndReportsTheTransition) {
    Animator& animator = Make(R"({"parameters": [{"name": "Open", "type": "Bool"}],
        "states": [{"name": "Shut", "clip": "shut", "transitions": [{"to": "Open", "duration": 1,
                    "conditions": [{"parameter": "Open", "mode": "If"}]}]},
                   {"name": "Open", "clip": "open"}],
        "clips": [{"name": "shut", "length": 1, "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}]},
                                                         {"path": "Glow", "property": "active", "keys": [{"time": 0, "value": true}]}]},
                  {"name": "open", "length": 4, "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [8, 0]}]},
                                                          {"path": "Glow", "property": "active", "keys": [{"time": 0, "value": false}]}]}]})");
    GameObject& glow = GameObject::Create("Glow", &animator.transform());
    // Glow did not exist when the controller was set, so its track finds its target only after
    // another lookup.
    animator.Rebind();
    rt->Step(0.1);
    EXPECT_TRUE(glow.activeSelf());
    animator.SetBool("Open", true);
    // The frame that notices the condition starts the blend at weight 0, so x still has the old
    // state's value.
    rt->Step(0.1);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FLOAT_EQ(X(animator), 0);
    EXPECT_FALSE(glow.activeSelf());  // activation is not blended: the destination's key holds
    // A quarter of the 1 s blend has passed, so x is a quarter of the way from 0 to 8.
    rt->Step(0.25);
    EXPECT_FLOAT_EQ(X(animator), 2);
    // The blend is complete after 1 s. The destination has been playing all that time, so it
    // stands at 1 s of 4 s, or 0.25, and does not start again.
    rt->Step(0.75);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(X(animator), 8);
}

TEST_F(AnimatorTest, ParametersThatDoNotExistOrDifferInTypeWarnAndReadAsDefaults) {
    Animator& animator = Make(WithConditions(R"({"parameter": "Open", "mode": "If"})"));
    LogCapture log;
    animator.SetBool("Missing", true);
    animator.SetInteger("Open", 3);
    // Reading a Bool as an integer gives the default 0, neither the 3 just passed nor a conversion
    // of the Bool.
    EXPECT_EQ(animator.GetInteger("Open"), 0);
    // One warning for the unknown name, one for writing the wrong type and one for reading it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    animator.SetFloat("Force", 1.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Force"), 1.5f);
}

TEST_F(AnimatorTest, ParametersSetBeforeTheObjectWakesAndARebindKeepTheState) {
    GameObject& object = GameObject::Create("Sleeper");
    // Switched off before the animator is added, so the controller and the parameter are set on a
    // component that has not woken yet.
    object.SetActive(false);
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(&Controller(WithConditions(R"({"parameter": "Count", "mode": "Greater", "threshold": 1})")));
    animator.SetInteger("Count", 2);
    object.SetActive(true);
    // If waking had reset Count to its default, Count > 1 would fail and the state would still be
    // Idle.
    rt->Step(0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Active"));
    rt->Step(0.5);
    // Looking the targets up again must not restart the animation: state, time and parameters all
    // stay as they were.
    animator.Rebind();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Active"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(animator.GetInteger("Count"), 2);
}

// ---------------------------------------------------------------- clock, speed and switching off

TEST_F(AnimatorTest, SpeedTheStateSpeedAndTheTimeScaleMultiply) {
    Animator& animator = Make(R"({"states": [{"name": "Move", "clip": "c", "speed": 2}],
        "clips": [{"name": "c", )" +
                              std::string(kMoveX) + "}]}");
    rt->Step(0);
    // Together with the state's speed of 2 this gives 1, so the clip runs at its normal 5 units
    // per second and half a second moves x to 2.5.
    animator.SetSpeed(0.5f);
    rt->Step(0.5);
    EXPECT_FLOAT_EQ(X(animator), 2.5f);
    // Doubled game time makes the next 0.25 s count as 0.5 s, which adds another 2.5.
    Time::SetTimeScale(2);
    rt->Step(0.25);
    EXPECT_FLOAT_EQ(X(animator), 5);
    animator.SetSpeed(0);
    // At speed 0 the state keeps both its time and its position.
    rt->Step(0.5);
    EXPECT_FLOAT_EQ(X(animator), 5);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // The scale is global to the engine's clock, so it is put back to normal before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ADisabledAnimatorOrOneOnAnInactiveObjectStandsStill) {
    Animator& animator = Make(OneState(kMoveX));
    rt->Step(0);
    rt->Step(0.5);
    animator.SetEnabled(false);
    // These frames must not be made up for later: after enabling, half a second moves x from 2.5
    // to 5 and no further.
    rt->Advance(1, 0.25);
    EXPECT_FLOAT_EQ(X(animator), 2.5f);
    animator.SetEnabled(true);
    rt->Step(0.5);
    EXPECT_FLOAT_EQ(X(animator), 5);
    animator.gameObject().SetActive(false);
    rt->Advance(1, 0.25);
    animator.gameObject().SetActive(true);
    // Read before any frame has run, so this shows that reactivating the object does not itself
    // restart the state.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, AnimatorsRunAfterTheTweensAndBeforeLateUpdate) {
    // Notes the animated x from both hooks of one frame, which shows on which side of the
    // animator's pass each of them runs.
    struct Order : Component {
        std::vector<std::string>* seen = nullptr;
        Ref<Animator> animator;
        void Update() override { seen->push_back("update " + std::to_string(animator->transform().localPosition().x)); }
        void LateUpdate() override {
            seen->push_back("late " + std::to_string(animator->transform().localPosition().x));
        }
    };
    Animator& animator = Make(OneState(kMoveX));
    std::vector<std::string> seen;
    Order& order = GameObject::Create("Order").AddComponent<Order>();
    order.seen = &seen;
    order.animator = &animator;
    rt->Step(0);
    // Drops what the first frame recorded, so the comparison covers a single frame.
    seen.clear();
    // One second moves x from 0 to 5. Update still sees the old value and LateUpdate the new one,
    // so the animator must have written in between.
    rt->Step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"update 0.000000", "late 5.000000"}));
}

// ---------------------------------------------------------------- events

constexpr const char* kEvents = R"("length": 1, "events": [
    {"time": 0, "function": "OnHit", "string": "start"},
    {"time": 0.25, "function": "OnHit", "string": "a"},
    {"time": 0.5, "function": "OnOther", "string": "b"},
    {"time": 1, "function": "OnHit", "string": "end"}])";

// Gives just the string parameters in order of arrival, which is enough to tell the events of
// these clips apart.
std::vector<std::string> Texts(const EventProbe& probe) {
    std::vector<std::string> texts;
    for (const EventProbe::Call& call : probe.calls) texts.push_back(call.text);
    return texts;
}

TEST_F(AnimatorTest, EventsRunOnceEachAtTheirTimeAlsoWhenAFrameJumpsPastSeveral) {
    Make(OneState(kEvents));
    // The first pass stays at time 0 but still runs the event placed there.
    rt->Step(0.1);
    EXPECT_EQ(Texts(*probe), std::vector<std::string>{"start"});
    rt->Step(0.1);
    EXPECT_EQ(probe->calls.size(), 1u);
    rt->Step(0.1);  // 0.2 s into the clip: "a" comes in the next frame
    EXPECT_EQ(probe->calls.size(), 1u);
    // Brings the clip to 0.25 s; an event runs as soon as its time is reached, not only when it is
    // passed.
    rt->Step(0.05);
    EXPECT_EQ(Texts(*probe), (std::vector<std::string>{"start", "a"}));
    // A single frame jumps over the rest of the clip. Both remaining events run in the order of
    // their times, including the one exactly at the end.
    rt->Step(3);
    EXPECT_EQ(Texts(*probe), (std::vector<std::string>{"start", "a", "b", "end"}));
    // The clip is over and does not loop, so staying at its end must not run the last event again.
    rt->Step(3);
    EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(AnimatorTest, ALoopingClipRunsItsEventsEveryRoundAndOnceForRoundsJumpedOver) {
    Make(OneState(R"("loop": true, "length": 1, "events": [
        {"time": 0.25, "function": "OnHit", "string": "a"}, {"time": 0.75, "function": "OnHit", "string": "b"}])"));
    rt->Step(0);
    rt->Step(0.5);
    rt->Step(0.5);  // round 2 begins: b of round 1
    rt->Step(0.5);  // a of round 2
    EXPECT_EQ(Texts(*probe), (std::vector<std::string>{"a", "b", "a"}));
    probe->calls.clear();
    // The jump passes b at 1.75, 2.75 and so on to 5.75, and a at 2.25 to 6.25, five times each;
    // each runs once, so a long stall cannot flood the game with events.
    rt->Step(5);  // from 1.5 to 6.5: b, then whole rounds, ending past 0.25 of the last
    EXPECT_EQ(Texts(*probe), (std::vector<std::string>{"b", "a"}));
}

TEST_F(AnimatorTest, AnEventNoComponentHasIsAnErrorLineWithTheClipTimeAndName) {
    // Made without the recorder: the method is registered, but this object has no component to
    // receive it.
    GameObject& object = GameObject::Create("Bare");
    Animator& animator = object.AddComponent<Animator>();
    LogCapture log;
    animator.SetController(&Controller(OneState(R"("length": 1, "events": [{"time": 0.5, "function": "OnHit"}])")));
    // Drops whatever setting the controller logged, so the count and lines[0] below refer to the
    // frames alone.
    log.lines.clear();
    rt->Step(0);
    // Jumps past the event at 0.5 s. The error must not stop the clip, which still reaches its
    // end.
    rt->Step(1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("clip 'c'")) << log.lines[0].text;
    EXPECT_TRUE(log.Contains("0.500 s"));
    EXPECT_TRUE(log.Contains("\"OnHit\""));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, AnAnimatorDestroyedByItsOwnEventStopsAtOnce) {
    Animator& animator = Make(OneState(kEvents));
    std::vector<std::string> heard;  // the probe goes with the object
    probe->onHit = [&heard](EventProbe& p) {
        heard.push_back(p.calls.back().text);
        // Destroys the animator's own object while the animator is in the middle of running its
        // events.
        if (heard.back() == "a") GameObject::Destroy(&p.gameObject());
    };
    // Becomes false once the animator is destroyed, so it can be tested where the plain reference
    // could no longer be used.
    const Ref<Animator> ref(animator);
    rt->Step(0);
    // The frame covers the whole clip. The event "end" also calls onHit, so its absence from the
    // list shows that the animator stopped after "a".
    rt->Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "a"}));
    EXPECT_FALSE(ref);
    // One more frame must pass without the runtime touching the destroyed animator.
    rt->Step(0.1);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldStatesEvents) {
    Animator& animator = Make(R"({"states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "quiet"}],
        "clips": [{"name": "c", )" +
                              std::string(kEvents) + R"(}, {"name": "quiet", "length": 1}]})");
    probe->onHit = [&animator](EventProbe& p) {
        // Changes the state from inside the event, while later events of the old clip are still
        // due in the same frame.
        if (p.calls.back().text == "a") animator.Play("B");
    };
    rt->Step(0);
    // Long enough to pass "b" and "end" as well, but both belong to the state that was left and
    // must be dropped.
    rt->Step(2);
    EXPECT_EQ(Texts(*probe), (std::vector<std::string>{"start", "a"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
}

}  // namespace
