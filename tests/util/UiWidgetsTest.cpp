/*
 * Runs a countdown, a progress bar, a rotator, a label on a sprite and a timing game on a headless
 * runtime, and checks them at known frame times. Each test builds the child objects first and then
 * adds the widget, because some widgets look for their parts as soon as they are added. Public
 * references and settings are filled in before the first Step, when the widgets start to use them.
 * From then on the tests count frames to say where a tween or a movement must stand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "util/CutDown.h"
#include "util/QteGame.h"
#include "util/RotateController.h"
#include "util/SliderPlus.h"
#include "util/SpriteText.h"

using namespace engine;

namespace {

// The small widgets on a plain runtime, on frames of 1/8 s so every time is exact.
class UiWidgets : public ::testing::Test {
protected:
    // Eight frames make one second, which is the unit behind the step counts below.
    static constexpr double kFrame = 0.125;

    void Step(int frames = 1) { rt.StepFrames(frames, kFrame); }
    static GameObject& Child(GameObject& parent, const char* name) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    HeadlessRuntime rt;
};

}  // namespace

TEST_F(UiWidgets, TheCountdownShowsEachNumberForASecondAndEndsAfterThree) {
    GameObject& widget = GameObject::Create("CutDown");
    std::vector<Image*> numbers;
    for (const char* name : {"3", "2", "1"}) {
        Image& number = Child(widget, name).AddComponent<Image>();
        number.gameObject().SetActive(false);
        numbers.push_back(&number);
    }
    // Has to come after the images: the list is filled when the component is added, in the order
    // of the children, and that order is the order of the count.
    CutDown& countdown = widget.AddComponent<CutDown>();
    ASSERT_EQ(countdown.nums.size(), 3u) << "the images below it, inactive ones too";
    int overs = 0;
    countdown.DoCutDown([&] { ++overs; });
    const auto shown = [&] {
        std::vector<bool> active;
        for (const Image* number : numbers) active.push_back(number->gameObject().activeSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(numbers[0]->fillAmount(), 0);
    Step(4);
    // Half a second in, a quadratic ease-out over one second gives 1 - 0.5 * 0.5 = 0.75, where a
    // linear fade would stand at 0.5.
    EXPECT_NEAR(numbers[0]->color().a, 0.75f, 1e-4f);  // fading in, eased
    Step(4);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    Step(8);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // 4 + 4 + 8 + 7 = 23 frames are 2.875 s, the last moment before the end; the next frame makes
    // it 3 s.
    Step(7);
    EXPECT_EQ(overs, 0);
    Step(1);
    EXPECT_EQ(overs, 1) << "3 s after the call";
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(UiWidgets, TheCountdownHasThreeStepsHoweverManyImagesLieBelowIt) {
    GameObject& widget = GameObject::Create("CutDown");
    std::vector<Image*> images;
    for (const char* name : {"3", "2", "1", "Frame"}) {
        Image& image = Child(widget, name).AddComponent<Image>();
        image.gameObject().SetActive(false);
        images.push_back(&image);
    }
    CutDown& countdown = widget.AddComponent<CutDown>();
    ASSERT_EQ(countdown.nums.size(), 4u);
    int overs = 0;
    countdown.DoCutDown([&] { ++overs; });
    Step(23);
    EXPECT_EQ(overs, 0);
    Step(1);
    EXPECT_EQ(overs, 1) << "3 s after the call";
    // A fourth step, if the images were counted, would end within this second. The callback must
    // not run again and the extra image must stay hidden.
    Step(8);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(images[3]->gameObject().activeSelf()) << "the fourth image is not a number";
}

TEST_F(UiWidgets, TheProgressBarFillsAndPlacesItsHandle) {
    GameObject& bar = GameObject::Create("Progress");
    RectTransform& fillRect = bar.AddComponent<RectTransform>();
    fillRect.SetPosition({540, 960, 0});  // without a camera, screen points are world points
    fillRect.SetSizeDelta({400, 40});
    fillRect.SetPivot({0, 0.5f});
    Image& fill = bar.AddComponent<Image>();
    RectTransform& handle = Child(bar, "Handle").AddComponent<RectTransform>();
    SliderPlus& slider = bar.AddComponent<SliderPlus>();
    slider.img_Progress = &fill;
    slider.rectTransHandle = &handle;
    slider.value = 0.25f;
    Step();
    EXPECT_EQ(fill.fillAmount(), 0.25f) << "applied when first enabled";
    // The handle moves along the bar's width: 0.25 * 400 = 100 from the left end.
    EXPECT_EQ(handle.anchoredPosition(), Vector2(100, 0));

    // Inside the bar the value is (x - 540) / 400, so 740 gives 0.5 and 640 gives 0.25. The cases
    // share one slider and run in order: 1000 and 400, both off the bar, follow a value of 1 and
    // read 1.
    struct Case {
        float screenX;
        float expected;
    };
    // The bar spans screen x 540 to 940 (its pivot at its left end, at the centre of the screen).
    for (const Case c : {Case{740, 0.5f}, Case{940, 1}, Case{1000, 1}, Case{400, 1}, Case{640, 0.25f}}) {
        SCOPED_TRACE(c.screenX);
        PointerEventData pointer;
        pointer.position = {c.screenX, 960};
        slider.DragProgress(pointer);
        EXPECT_NEAR(slider.Value(), c.expected, 1e-4f);
        EXPECT_NEAR(handle.anchoredPosition().x, 400 * c.expected, 1e-2f);
    }
}

TEST_F(UiWidgets, TheRotatorTurnsAboutEachAxisOfItsName) {
    struct Case {
        RotateController::RotationAxis axis;
        Vector3 euler;
    };
    using Axis = RotateController::RotationAxis;
    // 90 degrees a second for four frames of 1/8 s makes 45 degrees about each axis that turns.
    // The loop below uses these angles just to tell which axes take part.
    const Case cases[] = {
        {Axis::X, {45, 0, 0}},   {Axis::Y, {0, 45, 0}},   {Axis::Z, {0, 0, 45}},     {Axis::XY, {45, 45, 0}},
        {Axis::XZ, {45, 0, 45}}, {Axis::YZ, {0, 45, 45}}, {Axis::XYZ, {45, 45, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        GameObject& object = GameObject::Create("Fan");
        RotateController& rotator = object.AddComponent<RotateController>();
        rotator.rotationSpeed = 90;
        rotator.rotationAxis = c.axis;
        Step(4);
        // The same turns made by hand, one axis after another in the order of the name.
        Transform& expected = GameObject::Create("Expected").transform();
        // Turns about different axes do not commute, so three turns of 45 degrees would end
        // elsewhere. The small turns are replayed frame by frame, 90 * 0.125 = 11.25 degrees each.
        for (int frame = 0; frame < 4; ++frame)
            for (int axis = 0; axis < 3; ++axis)
                if (c.euler[axis] != 0) {
                    Vector3 turn{0, 0, 0};
                    turn[axis] = 11.25f;
                    expected.Rotate(turn);
                }
        const Quaternion turned = object.transform().localRotation(), wanted = expected.localRotation();
        // A quaternion and its negative are the same rotation, so the dot product of equal
        // rotations may be 1 or -1; hence the absolute value.
        EXPECT_GT(std::abs(glm::dot(turned, wanted)), 1 - 1e-6f);
        GameObject::Destroy(&object);
        GameObject::Destroy(&expected.gameObject());
    }
}

TEST_F(UiWidgets, ATextOnASpriteTakesTheSpritesSorting) {
    GameObject& sprite = GameObject::Create("Sign");
    SpriteRenderer& renderer = sprite.AddComponent<SpriteRenderer>();
    renderer.SetSortingLayerName("Props");
    renderer.SetSortingLayerID(3);
    renderer.SetSortingOrder(7);
    GameObject& label = Child(sprite, "Label");
    TextMesh& text = label.AddComponent<TextMesh>();
    // The text is on the label and the renderer on its parent, so the component has to read from
    // the object above and write to its own.
    label.AddComponent<SpriteText>();
    Step();
    EXPECT_EQ(text.sortingLayerName(), "Props");
    EXPECT_EQ(text.sortingLayerID(), 3);
    EXPECT_EQ(text.sortingOrder(), 7);
}

TEST_F(UiWidgets, TheTimingTestStopsOnSAndTellsAHitFromAMiss) {
    GameObject& game = GameObject::Create("Qte");
    GameObject& marker = Child(game, "Marker");
    marker.transform().SetLocalPosition({-270, 30, 5});
    RectTransform& range = Child(game, "Range").AddComponent<RectTransform>();
    range.SetSizeDelta({100, 40});
    // With a width of 100 around x = 135, a hit needs the marker between 85 and 185.
    range.SetLocalPosition({135, 0, 0});
    Button& play = Child(game, "Play").AddComponent<Button>();
    play.gameObject().SetActive(false);
    QteGame& qte = game.AddComponent<QteGame>();
    qte.moveTrans = &marker.transform();
    qte.targetRange = &range;
    qte.playButton = &play;
    HeadlessInput input(rt);
    input.SetFrameTime(kFrame);
    LogCapture log;

    Step(1);  // starts: a pass of 540 units a second, from -270 to 270 and back
    EXPECT_EQ(marker.transform().localPosition(), Vector3(-270, 30, 5));
    // 540 * 0.75 = 405, and -270 + 405 = 135. The frame before this only started the pass and left
    // the marker at its start.
    Step(6);  // 0.75 s: at 135, the range's centre
    input.KeyPress(Key::S);
    EXPECT_FALSE(qte.isPlaying);
    EXPECT_TRUE(qte.lastHit);
    EXPECT_TRUE(log.Contains("qte成功"));
    EXPECT_TRUE(play.gameObject().activeSelf());
    const Vector3 stopped = marker.transform().localPosition();
    // Half a second more would carry a running marker 270 units on, so an equal position means
    // that the movement has ended.
    Step(4);
    EXPECT_EQ(marker.transform().localPosition(), stopped) << "stopped for good";

    play.onClick.Invoke();
    EXPECT_EQ(marker.transform().localPosition(), Vector3(-270, 30, 5)) << "back at the start";
    EXPECT_FALSE(play.gameObject().activeSelf());
    EXPECT_TRUE(qte.isPlaying);
    // As at the first start, one frame begins the pass and the next moves it by 540 * 0.125 =
    // 67.5, from -270 to -202.5.
    Step(2);  // at -202.5, outside 85 to 185
    input.KeyPress(Key::S);
    // The first round left this true, so the miss has to overwrite it.
    EXPECT_FALSE(qte.lastHit);
    EXPECT_TRUE(log.Contains("qte失败"));
}
