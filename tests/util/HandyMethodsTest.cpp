/*
 * Tests small helpers for canvas groups, colours, angles and child lookups. The fade tests start
 * DOFade, move the headless runtime on by known times and read alpha and the two input flags in
 * between, since the moment at which input switches is part of the contract. The angle comparison
 * and the duplicate check are pure functions and run without a runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "util/HandyMethods.h"

using namespace engine;
using Common::HandyMethods;

namespace {

class HandyMethodsTest : public ::testing::Test {
protected:
    // One flag sets both interactable and blocksRaycasts, so a test starts with input wholly on or
    // wholly off.
    CanvasGroup& Panel(float alpha, bool input) {
        auto& group = GameObject::Create("panel").AddComponent<CanvasGroup>();
        group.SetAlpha(alpha);
        group.SetInteractable(input);
        group.SetBlocksRaycasts(input);
        return group;
    }
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(HandyMethodsTest, HidingStopsInputAtOnceAndFadesLinearly) {
    CanvasGroup& panel = Panel(1, true);
    bool done = false;
    // The arguments after the group are the final alpha, the seconds, the final interactable and
    // blocksRaycasts, an optional delay and the callback.
    HandyMethods::DOFade(panel, 0, 1, false, false, std::nullopt, [&] { done = true; });
    EXPECT_FALSE(panel.interactable());
    EXPECT_FALSE(panel.blocksRaycasts());
    // A quarter of the time takes away a quarter of the alpha: 1 - 0.25 = 0.75. An OutQuad ease
    // would already be at 0.5625.
    rt.Step(0.25);
    EXPECT_NEAR(panel.alpha(), 0.75f, 1e-5f) << "linear, not the default ease";
    rt.Step(0.75);
    EXPECT_FLOAT_EQ(panel.alpha(), 0);
    EXPECT_TRUE(done);
}

TEST_F(HandyMethodsTest, ShowingTakesInputOnlyWhenFullyShownAndBeforeTheCallback) {
    CanvasGroup& panel = Panel(0, false);
    bool inputWhenCalledBack = false;
    // The callback records the flags as it finds them, so it proves that they were set before it
    // ran and not just by the end of the frame.
    HandyMethods::DOFade(panel, 1, 0.5f, true, true, std::nullopt,
                         [&] { inputWhenCalledBack = panel.interactable() && panel.blocksRaycasts(); });
    rt.Step(0.25);
    EXPECT_FALSE(panel.interactable());
    EXPECT_FALSE(panel.blocksRaycasts());
    rt.Step(0.25);
    EXPECT_TRUE(panel.interactable());
    EXPECT_TRUE(inputWhenCalledBack);
}

TEST_F(HandyMethodsTest, ADelayHoldsTheFadeAndTheGroupIsItsTarget) {
    CanvasGroup& panel = Panel(0, false);
    HandyMethods::DOFade(panel, 1, 1, true, true, 2.0f);
    // Exactly the delay has passed, so the fade has not moved yet. Another 0.5 s of a one-second
    // linear fade then gives 0.5.
    rt.Advance(2.0, 0.1);
    EXPECT_FLOAT_EQ(panel.alpha(), 0);
    rt.Advance(0.5, 0.1);
    EXPECT_NEAR(panel.alpha(), 0.5f, 1e-4f);
    // Kill returns how many tweens it ended, so the fade has to be a single tween with the group
    // as its target.
    EXPECT_EQ(Tweens::Kill(&panel), 1) << "killing the group's tweens stops the fade";
    rt.Advance(1, 0.1);
    EXPECT_NEAR(panel.alpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(panel.interactable()) << "a killed fade never completes";
}

TEST_F(HandyMethodsTest, ZeroSecondFadeCompletesOnTheNextTweenPass) {
    CanvasGroup& panel = Panel(0, false);
    // Even with no duration the result comes from the tween pass, so a caller can finish its own
    // work before alpha, flags or callback change.
    HandyMethods::DOFade(panel, 1, 0, true, true);
    EXPECT_FLOAT_EQ(panel.alpha(), 0) << "never inside the call";
    rt.Step();
    EXPECT_FLOAT_EQ(panel.alpha(), 1);
    EXPECT_TRUE(panel.interactable());
}

TEST_F(HandyMethodsTest, SetCanvasGroupChangesOnlyWhatIsGiven) {
    CanvasGroup& panel = Panel(0.3f, true);
    // The order is alpha, interactable, blocksRaycasts; nullopt or a left-out argument keeps the
    // present value.
    HandyMethods::SetCanvasGroup(panel, std::nullopt, false);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.3f);
    EXPECT_FALSE(panel.interactable());
    EXPECT_TRUE(panel.blocksRaycasts());
    HandyMethods::SetCanvasGroup(panel, 1.0f, std::nullopt, false);
    EXPECT_FLOAT_EQ(panel.alpha(), 1);
    EXPECT_FALSE(panel.blocksRaycasts());
}

TEST_F(HandyMethodsTest, SetAlphaKeepsTheColour) {
    auto& image = GameObject::Create("image").AddComponent<Image>();
    // Three different channels would show a mix-up between them as well as a lost colour.
    image.SetColor({0.1f, 0.2f, 0.3f, 1});
    HandyMethods::SetAlpha(image, 0.4f);
    EXPECT_EQ(image.color(), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(HandyMethodsTest, ClockwiseAnglesRoundTrip) {
    struct Case {
        float set;
        float real;
    };
    // Reading back never gives 0 or a negative angle here: 0 comes back as 360 and -90 as 270.
    // Code that compares the result with 0 would miss the upright position.
    const Case cases[] = {{90, 90}, {0, 360}, {45, 45}, {359, 359}, {-90, 270}, {180, 180}};
    Transform& hand = GameObject::Create("hand").transform();
    // x and y are not zero, so a setter that overwrote them would be noticed.
    hand.SetLocalEulerAngles({10, 20, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        HandyMethods::SetLocalAngleZ(hand, c.set);
        EXPECT_NEAR(HandyMethods::GetRealAngleZ(hand), c.real, 1e-3f);
        EXPECT_NEAR(hand.localEulerAngles().x, 10, 1e-3f) << "x and y are kept";
        EXPECT_NEAR(hand.localEulerAngles().y, 20, 1e-3f);
    }
}

TEST(HandyMethods, IsAngleNearIsStrictAndWrapsAroundZero) {
    struct Case {
        float value, target, offset;
        bool near;
    };
    // The difference is taken the short way round: 359.5 and 0 are 0.5 apart. A difference equal
    // to the offset is not near, so 91 and 90 within 1 give false.
    const Case cases[] = {{359.5f, 0, 1, true}, {0.5f, 360, 1, true}, {1, 0, 1, false},      {359, 360, 1, false},
                          {90.5f, 90, 1, true}, {91, 90, 1, false},   {89.2f, 90, 1, true},  {0.5f, 0.005f, 1, true},
                          {180, 0, 1, false},   {-0.5f, 0, 1, true},  {360.5f, 360, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(HandyMethods::IsAngleNear(c.value, c.target, c.offset), c.near)
            << c.value << " near " << c.target << " within " << c.offset;
}

TEST(HandyMethods, ContainsDuplicates) {
    EXPECT_FALSE(HandyMethods::ContainsDuplicates({}));
    EXPECT_FALSE(HandyMethods::ContainsDuplicates({1, 2, 3}));
    // The equal values need not be neighbours.
    EXPECT_TRUE(HandyMethods::ContainsDuplicates({4, 1, 4}));
    EXPECT_TRUE(HandyMethods::ContainsDuplicates({0, 0}));
}

TEST_F(HandyMethodsTest, ComponentsOfDirectChildrenOnly) {
    GameObject& row = GameObject::Create("row");
    // Two direct children with a group (one made inactive below), one without, and a grandchild
    // with a group that must never be listed for the row.
    GameObject& a = GameObject::Create("a", &row.transform());
    GameObject& hidden = GameObject::Create("hidden", &row.transform());
    GameObject& plain = GameObject::Create("plain", &row.transform());
    GameObject& grandchild = GameObject::Create("grandchild", &a.transform());
    for (GameObject* go : {&a, &hidden, &grandchild}) go->AddComponent<CanvasGroup>();
    (void)plain;
    hidden.SetActive(false);
    // The flag says whether inactive children count. The child without a group adds no null entry,
    // and results keep the order of the children.
    auto active = HandyMethods::GetComponentsInFirstFloorChild<CanvasGroup>(row.transform(), false);
    auto all = HandyMethods::GetComponentsInFirstFloorChild<CanvasGroup>(row.transform(), true);
    EXPECT_EQ(active, (std::vector<CanvasGroup*>{a.GetComponent<CanvasGroup>()}));
    EXPECT_EQ(all, (std::vector<CanvasGroup*>{a.GetComponent<CanvasGroup>(), hidden.GetComponent<CanvasGroup>()}));
    // The grandchild has a group itself but no children, so the parent's own component is not
    // counted.
    EXPECT_TRUE(HandyMethods::GetComponentsInFirstFloorChild<CanvasGroup>(grandchild.transform(), true).empty());
}
