/*
 * Steps a headless runtime through fades, title cards, the eye blink and the confirmation tip, and
 * checks when their callbacks run. Two fixtures build by hand the objects a scene would supply and
 * wire them to the components' public fields. A test then calls one method, moves the clock in 0.1
 * s frames and compares the recorded game times or the visible state. The runtime belongs to the
 * fixture, so the clock starts afresh for each test and expected times count from its start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogue/CommonTip.h"
#include "dialogue/UIAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// Holds a UIAnim with its overlays, title pictures and input mask, all inactive at first, so a
// test that finds one active knows the animation switched it on.
class UIAnimTest : public ::testing::Test {
protected:
    UIAnimTest() {
        GameObject& root = GameObject::Create("SceneChange");
        anim = &root.AddComponent<UIAnim>();
        anim->FadeBg = &Overlay(root, "FadeBg");
        anim->NormalBg = &Overlay(root, "NormalBg");
        anim->blinkBg = &Overlay(root, "BlinkBg");
        anim->titleImg = &Overlay(root, "Title");
        anim->titleImg->SetMaterial(&titleMaterial);
        anim->raycastMask = &GameObject::Create("RaycastMask", &root.transform());
        anim->raycastMask->SetActive(false);
        // The pictures have indices 0 to 4, so ShowTitle(2) finds one and ShowTitle(7) does not.
        for (int i = 0; i < 5; ++i) {
            // The unique_ptrs own the sprites and the component gets raw pointers. When the vector
            // grows it moves the owners, not the sprites, so the pointers stay valid.
            titleSprites.push_back(std::make_unique<Sprite>("title" + std::to_string(i), nullptr, Rect{0, 0, 10, 4}));
            anim->titles.push_back(titleSprites.back().get());
        }
    }

    static Image& Overlay(GameObject& root, const char* name) {
        GameObject& go = GameObject::Create(name, &root.transform());
        go.SetActive(false);
        return go.AddComponent<Image>();
    }

    // An action that records the game time at which it runs.
    UIAnim::Action At(std::vector<double>& times) {
        // The vector is captured by reference, so it must outlive the last frame in which the
        // action can run.
        return [&times] { times.push_back(Time::timeAsDouble()); };
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the material and the sprites.
    HeadlessRuntime rt;
    Material titleMaterial{"UI/Dissolve"};
    std::vector<std::unique_ptr<Sprite>> titleSprites;
    UIAnim* anim = nullptr;
};

}  // namespace

TEST_F(UIAnimTest, FadeInCoversAndStaysOpaqueUntilFadeOut) {
    std::vector<double> started, ended;
    anim->FadeIn(At(started), At(ended), 1);
    EXPECT_EQ(started.size(), 1u) << "onStart runs at once";
    EXPECT_TRUE(anim->FadeBg->gameObject().activeSelf());
    EXPECT_TRUE(anim->FadeBg->raycastTarget());
    // The overlay is active but still transparent: the call itself prepares the fade, and the
    // alpha rises in the frames that follow.
    EXPECT_FLOAT_EQ(anim->FadeBg->color().a, 0);
    rt.Advance(1.0, 0.1);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0], 1.0, 1e-6);
    rt.Advance(3.0, 0.1);
    EXPECT_TRUE(anim->FadeBg->gameObject().activeSelf()) << "stays until FadeOut";
    EXPECT_FLOAT_EQ(anim->FadeBg->color().a, 1);

    // The clock stands at 4.0 s here (1 s of fading and 3 s of waiting), so a fade of 2 s ends at
    // 6.0. The null start action shows that a caller may leave it out.
    anim->FadeOut(nullptr, At(ended), 2);
    EXPECT_FALSE(anim->FadeBg->raycastTarget()) << "stops catching hits at once";
    rt.Advance(2.0, 0.1);
    EXPECT_FALSE(anim->FadeBg->gameObject().activeSelf());
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NEAR(ended[1], 6.0, 1e-6);
}

TEST_F(UIAnimTest, ShowTitleTakesSixSecondsAndBlocksInputThroughout) {
    LogCapture log;
    std::vector<double> hidden;
    anim->ShowTitle(2, At(hidden));
    EXPECT_EQ(anim->titleImg->sprite(), anim->titles[2]);
    // At 1 the title is fully dissolved away; the amount falls to 0 as the picture appears.
    EXPECT_FLOAT_EQ(titleMaterial.GetFloat("_FadeAmount"), 1);
    EXPECT_TRUE(log.Contains("<color=#00FF00>显示章节名称2</color>"));
    // Runs 59 frames, up to 5.9 s, looking at the mask after each one; the single step after the
    // loop reaches 6.0 s, where the mask must be gone.
    for (int tenth = 1; tenth < 60; ++tenth) {
        rt.Step(0.1);
        ASSERT_TRUE(anim->raycastMask->activeSelf()) << "at " << tenth / 10.0 << " s";
    }
    EXPECT_FLOAT_EQ(titleMaterial.GetFloat("_FadeAmount"), 0) << "dissolved in during the first 3 s";
    EXPECT_TRUE(hidden.empty());
    rt.Step(0.1);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(hidden[0], 6.0, 1e-6);
    EXPECT_FALSE(anim->raycastMask->activeSelf());
    EXPECT_FALSE(anim->titleImg->gameObject().activeSelf());
}

TEST_F(UIAnimTest, AMissingTitlePictureOrMaterialIsReportedAndKeepsTheTiming) {
    LogCapture log;
    anim->titleImg->SetMaterial(nullptr);
    std::vector<double> hidden;
    // Index 7 lies past the last picture and the material was removed above, which makes the two
    // errors. The hidden action must still come at 6 s, since callers wait for it.
    anim->ShowTitle(7, At(hidden));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    rt.Advance(6.0, 0.1);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(hidden[0], 6.0, 1e-6);
}

TEST_F(UIAnimTest, NormalFadeActsAtTheDarkPointAndEndsAtTwoAndAHalfSeconds) {
    std::vector<double> half, over;
    anim->NormalFade(At(half), At(over));
    // Runs half a second past the expected end, so a callback that came twice would show in the
    // counts.
    rt.Advance(3.0, 0.1);
    ASSERT_EQ(half.size(), 1u);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NEAR(half[0], 1.0, 1e-6);
    EXPECT_NEAR(over[0], 2.5, 1e-6);
    EXPECT_FALSE(anim->NormalBg->gameObject().activeSelf());
}

TEST_F(UIAnimTest, EyesOpenOverOneSecond) {
    std::vector<double> opened;
    // Puts up the opaque overlay that EyesBlink then fades away, so it has to be called first.
    anim->ShowBlinkBg();
    EXPECT_TRUE(anim->blinkBg->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(anim->blinkBg->color().a, 1);
    anim->EyesBlink(At(opened));
    rt.Advance(1.0, 0.1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0], 1.0, 1e-6);
    EXPECT_FALSE(anim->blinkBg->gameObject().activeSelf());
}

namespace {

// Builds a tip box with its text and two buttons, hidden through its CanvasGroup rather than by
// being inactive.
class CommonTipTest : public ::testing::Test {
protected:
    CommonTipTest() {
        GameObject& box = GameObject::Create("CommonTip");
        // The box stays inactive until the text and both buttons are assigned, so the tip does not
        // wake with those fields still null.
        box.SetActive(false);
        group = &box.AddComponent<CanvasGroup>();
        // Hidden, as the scene has it.
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        tip = &box.AddComponent<CommonTip>();
        tip->infoText = &GameObject::Create("Info", &box.transform()).AddComponent<Text>();
        tip->confirmBtn = &GameObject::Create("Confirm", &box.transform()).AddComponent<Button>();
        tip->cancelBtn = &GameObject::Create("Cancel", &box.transform()).AddComponent<Button>();
        box.SetActive(true);
    }

    HeadlessRuntime rt;
    CanvasGroup* group = nullptr;
    CommonTip* tip = nullptr;
};

}  // namespace

TEST_F(CommonTipTest, ConfirmingRunsTheActionOnceAndClosesAtOnce) {
    int cleaned = 0;
    tip->ShowCommonTip("数据清除后将无法恢复,确定要清除吗?", [&] { ++cleaned; });
    EXPECT_EQ(tip->infoText->text(), "数据清除后将无法恢复,确定要清除吗?");
    // Halfway through the 0.2 s fade the tip is partly visible but must not take input yet.
    rt.Advance(0.1, 0.1);
    EXPECT_LT(group->alpha(), 1) << "it fades in over 0.2 s";
    EXPECT_FALSE(group->interactable()) << "input only once fully shown";
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    tip->confirmBtn->Press();
    EXPECT_EQ(cleaned, 1);
    EXPECT_FALSE(group->interactable());
    // A single frame is enough after confirming, whereas cancelling fades for 0.5 s.
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Calls the handler directly, past the button and the group's input switch, so the unchanged
    // count shows that the action itself is gone.
    tip->DoConfirm();
    EXPECT_EQ(cleaned, 1) << "the action was cleared";
}

TEST_F(CommonTipTest, CancellingNeverRunsTheActionAndFadesOverHalfASecond) {
    int cleaned = 0;
    tip->ShowCommonTip("?", [&] { ++cleaned; });
    // Lets the fade-in finish first, so that the tip accepts input when the button is pressed.
    rt.Advance(0.2, 0.1);
    tip->cancelBtn->Press();
    EXPECT_FALSE(group->interactable()) << "input off at once";
    rt.Advance(0.4, 0.1);
    EXPECT_GT(group->alpha(), 0) << "still fading one frame before 0.5 s";
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // A cancelled action must be dropped and not merely left unreachable behind the hidden box.
    tip->DoConfirm();
    EXPECT_EQ(cleaned, 0);
}

TEST_F(CommonTipTest, ShowingAgainReplacesThePendingAction) {
    std::vector<std::string> ran;
    tip->ShowCommonTip("first", [&] { ran.push_back("first"); });
    // Comes before any frame has run, so the first tip is still fading in when its text and action
    // are replaced.
    tip->ShowCommonTip("second", [&] { ran.push_back("second"); });
    rt.Advance(0.2, 0.1);
    tip->DoConfirm();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(CommonTipTest, AConfirmActionCanShowTheNextTip) {
    std::vector<std::string> ran;
    // The action shows another tip while the first confirmation is still being handled. Clearing
    // the action or closing the box after the call would wipe out the second tip.
    tip->ShowCommonTip("first", [&] {
        ran.push_back("first");
        tip->ShowCommonTip("second", [&] { ran.push_back("second"); });
    });
    rt.Advance(0.2, 0.1);
    tip->confirmBtn->Press();
    EXPECT_EQ(tip->infoText->text(), "second");
    // Waits longer than the 0.2 s fade-in, so a leftover fade-out of the first tip would show as
    // an alpha below 1.
    rt.Advance(0.3, 0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "the next tip is shown";
    EXPECT_TRUE(group->interactable());
    tip->confirmBtn->Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}
