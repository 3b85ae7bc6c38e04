/*
 * Runs a photo with two child sprites through showing, hiding, dragging and pinching. Show and
 * Hide fade the sprites and run an action once their time is over, and isShow decides whether
 * fingers have an effect. The tests step frames of a fixed length and feed simulated fingers, then
 * compare alpha, position and scale with values worked out from the camera's size.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "util/ImageController.h"
#include "util/MyTimerManager.h"

using namespace engine;

namespace {

// A photo with two sprites seen by an orthographic camera that shows 10.8 x 19.2 world units, so a
// screen pixel of the 1080 x 1920 screen is 0.01 units. Frames are 1/8 s.
class ImageControllerTest : public ::testing::Test {
protected:
    // 1/8 has an exact binary form, so sums of frames meet the fade times without rounding.
    static constexpr double kFrame = 0.125;

    ImageControllerTest() {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0, 0, -10});
        // The orthographic size is half the visible height: 2 * 9.6 = 19.2 units over 1920 pixels.
        camera.AddComponent<Camera>().SetOrthographicSize(9.6f);
        GameObject& object = GameObject::Create("Photo");
        for (const char* name : {"Front", "Back"}) {
            GameObject& child = GameObject::Create(name);
            child.transform().SetParent(&object.transform());
            SpriteRenderer& sprite = child.AddComponent<SpriteRenderer>();
            sprite.SetColor({1, 1, 1, 0});
            sprites.push_back(&sprite);
        }
        // Added after the children, so both sprites are there whenever the controller looks for
        // them.
        photo = &object.AddComponent<ImageController>();
        input.SetFrameTime(kFrame);
    }

    // Shows the photo without a fade; the one frame lets the zero-length fade and its timer
    // finish.
    void ShowNow() {
        photo->Show(0, nullptr);
        rt.StepFrames(1, kFrame);
    }
    float Scale() const { return photo->transform().localScale().x; }

    // Must stay above input, which is built from it: members are constructed in the order they are
    // declared.
    HeadlessRuntime rt;
    HeadlessInput input{rt};
    ImageController* photo = nullptr;
    std::vector<SpriteRenderer*> sprites;
};

}  // namespace

TEST_F(ImageControllerTest, ShowAndHideFadeEverySpriteAndRunTheirActionAfterTheTime) {
    photo->gameObject().SetActive(false);
    int shown = 0, hidden = 0;
    photo->Show(1, [&] { ++shown; });
    EXPECT_TRUE(photo->gameObject().activeSelf());
    EXPECT_TRUE(photo->isShow);
    // Half of the one-second fade: OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    rt.StepFrames(4, kFrame);
    for (const SpriteRenderer* sprite : sprites) EXPECT_NEAR(sprite->color().a, 0.75f, 1e-4f);  // eased
    EXPECT_EQ(shown, 0);
    // Nine frames are 1.125 s, one frame past the end, so the action has run.
    rt.StepFrames(5, kFrame);
    EXPECT_EQ(shown, 1);
    for (const SpriteRenderer* sprite : sprites) EXPECT_EQ(sprite->color().a, 1);

    photo->Hide(0.5f, [&] { ++hidden; });
    EXPECT_FALSE(photo->isShow);
    rt.StepFrames(2, kFrame);
    EXPECT_TRUE(photo->gameObject().activeSelf()) << "it stays while it fades";
    rt.StepFrames(3, kFrame);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(photo->gameObject().activeSelf());
    for (const SpriteRenderer* sprite : sprites) EXPECT_EQ(sprite->color().a, 0);
}

TEST_F(ImageControllerTest, APhotoShownAgainWhileItFadesOutStaysOnScreen) {
    ShowNow();
    int hidden = 0;
    photo->Hide(0.5f, [&] { ++hidden; });
    rt.StepFrames(2, kFrame);
    // Shown again at 0.25 s, while the hide still has 0.25 s to go. When the hide's time is up it
    // must see that the photo is shown again and not switch the object off.
    photo->Show(0.5f, nullptr);
    rt.StepFrames(8, kFrame);
    EXPECT_EQ(hidden, 1) << "the hide's action still runs";
    EXPECT_TRUE(photo->gameObject().activeSelf());
    EXPECT_TRUE(photo->isShow);
    for (const SpriteRenderer* sprite : sprites) EXPECT_EQ(sprite->color().a, 1);
}

TEST_F(ImageControllerTest, OneFingerDragsThePhotoKeepingWhereItWasHeld) {
    photo->transform().SetPosition({1, 2, 5});
    ShowNow();
    // Held 1 unit left of and 1 unit below its centre, then moved 300 px right and 100 px up.
    const Vector2 grip = HeadlessInput::WorldToScreen({0, 1, 0});
    // At 0.01 units per pixel the finger moves by (3, 1), so the centre goes from (1, 2) to (4,
    // 3). If the photo jumped to the finger, it would end at (3, 2).
    input.Drag(grip, grip + Vector2(300, 100), 0.5, 4);
    EXPECT_LT(glm::distance(photo->transform().position(), Vector3(4, 3, 0)), 1e-3f) << "z goes to 0";
}

TEST_F(ImageControllerTest, AHiddenPhotoIgnoresTheFingers) {
    ShowNow();
    photo->Hide(0, nullptr);
    rt.StepFrames(1, kFrame);
    // An inactive object would get no updates at all; making it active leaves isShow as the only
    // thing that holds the fingers back.
    photo->gameObject().SetActive(true);  // on screen again, but not shown
    const Vector3 before = photo->transform().position();
    input.Drag({540, 960}, {840, 960}, 0.5, 4);
    input.Pinch({540, 960}, 100, 300, 0.5, 4);
    EXPECT_EQ(photo->transform().position(), before);
    EXPECT_EQ(Scale(), 1);
}

// Two fingers scale by 0.01 per pixel that they move apart; a step that would leave 0.5 to 10
// leaves the scale as it is.
TEST_F(ImageControllerTest, APinchScalesWithinItsLimits) {
    struct Case {
        const char* name;
        float start;
        float fromDistance, toDistance;
        float expected;
    };
    // Moving 200 px apart adds 2, so 1 becomes 3; moving 150 px together takes 1.5 from 3. Near a
    // limit a step is refused, not cut to fit: 9.8 stays 9.8 and does not become 10.
    const Case cases[] = {
        {"apart", 1, 100, 300, 3},
        {"together", 3, 300, 150, 1.5f},
        {"past the largest", 9.8f, 100, 300, 9.8f},
        {"past the smallest", 0.6f, 300, 100, 0.6f},
        {"near the largest", 9, 100, 180, 9.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // z starts at 1 so that the flattening can be seen.
        photo->transform().SetLocalScale({c.start, c.start, 1});
        ShowNow();
        input.Pinch({540, 960}, c.fromDistance, c.toDistance, 0.5, 4);
        EXPECT_NEAR(Scale(), c.expected, 1e-3f);
        // Where each step was refused the scale was not written, so z is checked only in the other
        // cases.
        if (c.expected != c.start) {
            EXPECT_EQ(photo->transform().localScale().z, 0) << "a pinch flattens z";
        }
        EXPECT_EQ(photo->transform().localScale().y, photo->transform().localScale().x);
    }
}
