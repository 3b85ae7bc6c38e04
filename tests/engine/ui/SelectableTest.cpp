/*
 * Checks how controls show their selection state: by tinting a graphic, by swapping its sprite or
 * not at all. Pointer input, simulated or passed straight to the button's handlers, and
 * interactability changes set the state, and a frame step then lets the control bring its target
 * graphic up to date. The tint and the override sprite are kept apart from the colour and sprite
 * the game set, so the tests read both sides. The last test loads the same settings from scene
 * text and checks them through the component's getters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/engine/input/PointerTestSupport.h"

using namespace engine;
using namespace pointertest;

namespace {

using State = Selectable::SelectionState;

::testing::AssertionResult SameColor(const Color& actual, const Color& expected) {
    const float off = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                                std::fabs(actual.b - expected.b), std::fabs(actual.a - expected.a)});
    if (off < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

// Adds a ready-made button to the pointer fixture, which provides the runtime, the simulated
// finger and the boxes to press.
class SelectableTransition : public PointerFixture {
protected:
    // A 200 x 200 button in the middle of the screen, tinting its own image.
    Button& MakeButton(float fadeDuration) {
        // The colour isn't white, so a tint that was written into the image's own colour would be
        // noticed.
        Image& image = Box("button");
        image.SetColor(Color(0.5f, 1, 1, 1));
        Button& button = image.gameObject().AddComponent<Button>();
        // The colours are copied, changed and set back as a block; apart from the fade time they
        // keep their defaults.
        Selectable::ColorBlock colors = button.colors();
        colors.fadeDuration = fadeDuration;
        button.SetColors(colors);
        // One frame puts the button's first state on show before a test begins to press it.
        rt.Step();
        return button;
    }
    // Screen position outside the button's 200 x 200 area, used to drag the finger off it.
    static constexpr Vector2 kAway{100, 100};
};

// The steps run in order on one button, each starting from the state the previous one left, so
// they can't be reordered or removed singly. With a fade time of 0 the full tint is reached within
// the one frame after an action.
TEST_F(SelectableTransition, AButtonTintsItsGraphicForEachStateOfThePointer) {
    Button& button = MakeButton(0);
    // No target graphic has been set, so the tinted graphic is the image on the button's own
    // object.
    Graphic& image = *button.tintedGraphic();
    // A default block serves as the expectation, which works because the button's colours were
    // left at their defaults.
    const Selectable::ColorBlock colors;
    struct Step {
        const char* what;
        std::function<void()> act;
        State state;
        Color tint;
    };
    // The finger can't hover, so the highlighted state is reached by calling the enter and exit
    // handlers directly.
    PointerEventData mouse;
    // The test's pointer is a finger: it is over the button only while it touches it.
    const Step steps[] = {
        {"untouched", [] {}, State::Normal, colors.normalColor},
        {"held down", [&] { input.Press(kCentre); }, State::Pressed, colors.pressedColor},
        {"dragged off while held", [&] { input.Move(kAway); }, State::Normal, colors.normalColor},
        {"back on, still held", [&] { input.Move(kCentre); }, State::Pressed, colors.pressedColor},
        {"lifted", [&] { input.Release(kCentre); }, State::Normal, colors.normalColor},
        {"a mouse over it", [&] { button.OnPointerEnter(mouse); }, State::Highlighted, colors.highlightedColor},
        {"switched off", [&] { button.SetInteractable(false); }, State::Disabled, colors.disabledColor},
        {"switched on, the mouse gone",
         [&] {
             // The pointer is taken away in the same step; otherwise the button would come back
             // highlighted rather than normal.
             button.SetInteractable(true);
             button.OnPointerExit(mouse);
         },
         State::Normal, colors.normalColor},
        {"a group that takes input away",
         [&] { button.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); }, State::Disabled,
         colors.disabledColor},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        rt.Step();
        EXPECT_EQ(button.currentSelectionState(), step.state);
        EXPECT_TRUE(SameColor(image.tint(), step.tint));
        // The tint is a separate factor, so the image's colour must be the same after all the
        // steps.
        EXPECT_TRUE(SameColor(image.color(), Color(0.5f, 1, 1, 1))) << "the game's colour is left alone";
    }
}

// At 0.025 seconds a frame, the fade of 0.1 seconds takes four frames and moves in equal parts: a
// quarter after the press, then a half, then three quarters, then the pressed colour itself.
TEST_F(SelectableTransition, ThePressedTintFadesInOverTheFadeDurationOfGameTime) {
    Button& button = MakeButton(0.1f);
    Graphic& image = *button.tintedGraphic();
    EXPECT_TRUE(SameColor(image.tint(), Color::white())) << "shown at once when switched on";
    // The press runs a frame of its own, so its length has to be set beforehand for that frame to
    // count as a quarter of the fade.
    input.SetFrameTime(0.025);
    const float pressed = button.colors().pressedColor.r;
    input.Press(kCentre);  // the press's own frame counts: pointer events come before updates
    EXPECT_NEAR(image.tint().r, 1 + (pressed - 1) * 0.25f, 1e-4f);
    for (int frame = 2; frame <= 3; ++frame) {
        rt.Step(0.025);
        EXPECT_NEAR(image.tint().r, 1 + (pressed - 1) * 0.25f * static_cast<float>(frame), 1e-4f) << frame;
    }
    rt.Step(0.025);
    EXPECT_TRUE(SameColor(image.tint(), button.colors().pressedColor));
    // One frame beyond the end shows that the fade stops at the pressed colour and doesn't
    // overshoot.
    rt.Step(0.025);
    EXPECT_TRUE(SameColor(image.tint(), button.colors().pressedColor)) << "and it stays";
}

// The colour is multiplied channel by channel: 0.4, 0.5 and 0.6 times 1.5 give 0.6, 0.75 and 0.9,
// while alpha would be 1.5 and is held at 1.
TEST_F(SelectableTransition, TheMultiplierATargetGraphicAndNoTransition) {
    Button& button = MakeButton(0);
    // The label lies 300 above the button, clear of its area, so the press hits the button and the
    // tint shows elsewhere.
    Image& label = Box("label", {0, 300});
    button.SetTargetGraphic(&label);
    Selectable::ColorBlock colors = button.colors();
    colors.pressedColor = Color(0.4f, 0.5f, 0.6f, 1);
    colors.colorMultiplier = 1.5f;
    button.SetColors(colors);
    input.Press(kCentre);
    rt.Step();
    EXPECT_TRUE(SameColor(label.tint(), Color(0.6f, 0.75f, 0.9f, 1)));
    EXPECT_TRUE(SameColor(button.GetComponent<Image>()->tint(), Color::white())) << "only the target is tinted";

    // The button is still held here, so the white tint comes from the transition being off and not
    // from a return to the normal state.
    button.SetTransition(Selectable::Transition::None);
    rt.Step();
    EXPECT_TRUE(SameColor(label.tint(), Color::white())) << "without a transition the graphic shows its colour";
    input.Release(kCentre);
    rt.Step();
    EXPECT_TRUE(SameColor(label.tint(), Color::white()));
}

// Showing the pressed state must not swallow the press. The track is 400 wide and the finger is
// 100 right of its middle, so the value is (200 + 100) / 400 = 0.75.
TEST_F(SelectableTransition, EveryControlShowsItsStateAndASliderStillFollowsThePress) {
    Image& track = Box("slider", {0, 0}, {400, 100});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    Image& box = Box("toggle", {0, 400});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    rt.Step();
    input.Press(kCentre + Vector2(100, 0));
    // The fade time is left at its default here, so ten frames are given for the tint to arrive
    // before it's compared.
    rt.StepFrames(10);
    EXPECT_EQ(slider.currentSelectionState(), State::Pressed);
    EXPECT_TRUE(SameColor(track.tint(), slider.colors().pressedColor)) << "after its fade";
    EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
    input.Release(kCentre + Vector2(100, 0));
    toggle.SetInteractable(false);
    rt.StepFrames(10);
    EXPECT_TRUE(SameColor(box.tint(), toggle.colors().disabledColor));
}

// As in the tint test, the steps share one button and depend on their order. The active sprite is
// what is shown; the image's own sprite must stay the same through the swaps.
TEST_F(SelectableTransition, SpriteSwapShowsEachStatesPictureAndGivesTheOwnOneBack) {
    Button& button = MakeButton(0);
    // The cast is valid because the button was built on an image and has no other target.
    auto& image = static_cast<Image&>(*button.tintedGraphic());
    Sprite normal("normal", nullptr, Rect{0, 0, 8, 8});
    Sprite pressed("pressed", nullptr, Rect{0, 0, 8, 8});
    Sprite disabled("disabled", nullptr, Rect{0, 0, 8, 8});
    image.SetSprite(&normal);
    button.SetTransition(Selectable::Transition::SpriteSwap);
    // The order is highlighted, pressed, disabled. The missing highlighted sprite makes that state
    // fall back to the image's own.
    button.SetSpriteState({nullptr, &pressed, &disabled});
    PointerEventData mouse;
    struct Step {
        const char* what;
        std::function<void()> act;
        const Sprite* shown;
    };
    const Step steps[] = {
        {"untouched", [] {}, &normal},
        {"held down", [&] { input.Press(kCentre); }, &pressed},
        {"dragged off while held", [&] { input.Move(kAway); }, &normal},
        {"lifted", [&] { input.Release(kAway); }, &normal},
        {"a mouse over it: no picture of its own", [&] { button.OnPointerEnter(mouse); }, &normal},
        {"switched off", [&] { button.SetInteractable(false); }, &disabled},
        {"switched on again", [&] { button.SetInteractable(true); }, &normal},
        {"held, then the transition is given up",
         [&] {
             input.Press(kCentre);
             // A frame has to pass first so that the pressed sprite is really shown; only then
             // does giving up the transition have something to take back.
             rt.Step();
             button.SetTransition(Selectable::Transition::ColorTint);
         },
         &normal},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        rt.Step();
        EXPECT_EQ(image.activeSprite(), step.shown);
        EXPECT_EQ(image.sprite(), &normal) << "the image keeps its own picture";
    }
    // The finger is still down, so the tint is the pressed colour.
    EXPECT_FALSE(SameColor(image.tint(), Color::white())) << "tinted again once back to colour tint";
}

// Only the sprite-swap transition owns the image's override picture: a colour-tint button leaves
// the picture the game put there (a hint's drawing) when its target changes.
TEST_F(SelectableTransition, ATintedButtonLeavesTheOverridePictureOfItsTargetAlone) {
    Button& button = MakeButton(0);
    Image& label = Box("label", {0, 300});
    Sprite hint("hint", nullptr, Rect{0, 0, 8, 8});
    // Kept by reference, since the button stops pointing at this image once its target changes.
    Image& own = static_cast<Image&>(*button.tintedGraphic());
    own.SetOverrideSprite(&hint);
    button.SetTargetGraphic(&label);
    rt.Step();
    EXPECT_EQ(own.overrideSprite(), &hint) << "the former target";
    label.SetOverrideSprite(&hint);
    // Covers the other way of losing a target: the label is let go for no explicit graphic instead
    // of another one.
    button.SetTargetGraphic(nullptr);
    rt.Step();
    EXPECT_EQ(label.overrideSprite(), &hint) << "the target given up";
}

// Loads three buttons, one for each transition, and compares the settings after loading. The
// numbers differ from one another so that two swapped keys would be noticed.
TEST(SelectableSettings, ContentSetsTheTransitionAndItsColours) {
    HeadlessRuntime rt;
    const std::string scene = R"({"objects": [
        {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "rectTransform": {}, "components": [{"type": "Image"}]},
            {"name": "Start", "rectTransform": {}, "components": [
                {"type": "Image"},
                {"type": "Button", "transition": "ColorTint", "targetGraphic": "Canvas/Label",
                 "normalColor": [1, 0.9, 0.8, 1], "highlightedColor": [0.9, 0.9, 0.9, 1],
                 "pressedColor": [0.5, 0.5, 0.5, 1], "disabledColor": [0.3, 0.3, 0.3, 0.4],
                 "colorMultiplier": 1.2, "fadeDuration": 0.25}]},
            {"name": "Plain", "rectTransform": {}, "components": [{"type": "Button", "transition": "None"}]},
            {"name": "Swap", "rectTransform": {}, "components": [{"type": "Image"},
                {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "down",
                 "disabledSprite": "off"}]}]}]})";
    std::vector<LoadProblem> problems;
    // The sprites must be known before the scene is loaded, because the scene refers to them by
    // name while it's read.
    FakeAssets assets;
    assets.AddSprite("down");
    assets.AddSprite("off");
    SceneLoader::LoadSceneText(scene, "Scenes/Menu.json", &assets, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
    // The getters would do without this frame; the check of the label's tint needs it, as the tint
    // is applied when the button runs.
    rt.Step();
    Button* start = GameObject::Find("Canvas/Start")->GetComponent<Button>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->transition(), Selectable::Transition::ColorTint);
    EXPECT_EQ(start->targetGraphic(), GameObject::Find("Canvas/Label")->GetComponent<Image>());
    EXPECT_TRUE(SameColor(start->colors().pressedColor, Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(SameColor(start->colors().disabledColor, Color(0.3f, 0.3f, 0.3f, 0.4f)));
    EXPECT_FLOAT_EQ(start->colors().colorMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(start->colors().fadeDuration, 0.25f);
    // Normal is (1, 0.9, 0.8, 1). Times 1.2 that is (1.2, 1.08, 0.96, 1.2), and the channels above
    // 1 are held at 1.
    EXPECT_TRUE(SameColor(start->targetGraphic()->tint(), Color(1, 1, 0.96f, 1))) << "normal times 1.2, at most 1";
    EXPECT_EQ(GameObject::Find("Canvas/Plain")->GetComponent<Button>()->transition(), Selectable::Transition::None);
    const Button* swap = GameObject::Find("Canvas/Swap")->GetComponent<Button>();
    EXPECT_EQ(swap->transition(), Selectable::Transition::SpriteSwap);
    EXPECT_EQ(swap->spriteState().pressedSprite.get(), assets.FindAsset(AssetType::Sprite, "down"));
    EXPECT_EQ(swap->spriteState().disabledSprite.get(), assets.FindAsset(AssetType::Sprite, "off"));
    // The scene text gives no highlighted sprite, and leaving it out must mean none rather than a
    // load problem.
    EXPECT_EQ(swap->spriteState().highlightedSprite.get(), nullptr);
}

}  // namespace
