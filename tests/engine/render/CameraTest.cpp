/*
 * Checks how an orthographic camera converts points between screen, viewport and world space, how
 * its pixel rect follows the screen, which camera counts as the main one, and what the screen
 * reports. A HeadlessRuntime has to exist before objects are created in it, so the fixtures and
 * test bodies build it first. Screen positions are in pixels from the lower-left corner, with z as
 * the distance along the view direction. Conversions are compared with worked-out positions, and a
 * round trip under several poses then checks that the two directions agree with each other. The
 * lookup tests depend on creation order, because the earliest usable camera wins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-4f;

// Compares each axis on its own without stopping the test, so one failure still shows the other
// two axes. A NaN component fails too, since no comparison with it holds.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Builds a camera at z -10 that looks along +z, so a screen point with z 10 lands on the world
// plane z 0. The numbers in the tests below rest on that distance.
Camera& MakeCamera(const char* name = "Main Camera", const char* tag = "MainCamera") {
    GameObject& go = GameObject::Create(name);
    go.tag = tag;
    go.transform().SetPosition({0, 0, -10});
    return go.AddComponent<Camera>();
}

// A portrait design camera: 1080 x 1920 screen, size 9.6, so one world unit is 100 pixels.
class CameraConversion : public ::testing::Test {
protected:
    // Members are built in declaration order, so the runtime must stay above the camera:
    // MakeCamera creates a game object as soon as the next member is initialised.
    HeadlessRuntime rt;
    Camera& camera = MakeCamera();

    // The orthographic size is half the view height, so 1920 pixels cover 2 * 9.6 = 19.2 units.
    void SetUp() override { camera.SetOrthographicSize(9.6f); }
};

}  // namespace

// Only the half height is set directly. The half width follows from the aspect: 9.6 * 1080 / 1920
// = 5.4.
TEST_F(CameraConversion, ViewSizeFollowsScreenAspect) {
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(camera.halfHeight(), 9.6f);
    EXPECT_NEAR(camera.halfWidth(), 5.4f, kTolerance);
    EXPECT_EQ(camera.pixelRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
}

// Checks both directions for each row, so a row must hold as a true pair: the screen point leads
// to the world point and back.
TEST_F(CameraConversion, ScreenPointsLandOnExpectedWorldPoints) {
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // World x is (screen x - 540) / 100, y is (screen y - 960) / 100 and z is the screen depth
    // minus 10. The point (-100, 2020) gives (-640 / 100, 1060 / 100) = (-6.4, 10.6), with no
    // clamping to the screen.
    const Case cases[] = {
        {{540, 960, 10}, {0, 0, 0}},      // centre, at the depth of the scene plane
        {{0, 0, 10}, {-5.4f, -9.6f, 0}},  // lower-left pixel corner
        {{1080, 1920, 10}, {5.4f, 9.6f, 0}},  {{1080, 0, 10}, {5.4f, -9.6f, 0}},
        {{0, 1920, 10}, {-5.4f, 9.6f, 0}},    {{640, 1060, 10}, {1, 1, 0}},           // 100 pixels per unit
        {{270, 480, 0}, {-2.7f, -4.8f, -10}},                                         // z 0 is the camera's own plane
        {{540, 960, 25}, {0, 0, 15}},         {{-100, 2020, 10}, {-6.4f, 10.6f, 0}},  // off screen extrapolates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << c.screen.x << ", " << c.screen.y << ", " << c.screen.z);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        // An error of 0.0001 units is already 0.01 pixels at this scale, hence the wider
        // tolerance.
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);
    }
}

// Viewport positions are fractions of the pixel rect: 270 / 1080 = 0.25 and 1440 / 1920 = 0.75.
// Depth passes through unscaled.
TEST_F(CameraConversion, ViewportAndScreenAreRelatedByThePixelRect) {
    ExpectNear(camera.ScreenToViewportPoint({270, 1440, 3}), {0.25f, 0.75f, 3});
    ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.75f, 3}), {270, 1440, 3});
    ExpectNear(camera.ViewportToWorldPoint({1, 0, 10}), {5.4f, -9.6f, 0});
    // A height of 4.8 is a quarter of the 19.2 unit view above its centre, so y is 0.5 + 0.25. The
    // depth is 0 - (-10) = 10.
    ExpectNear(camera.WorldToViewportPoint({0, 4.8f, 0}), {0.5f, 0.75f, 10});
}

// Half the size shows half as much world, so one unit now takes 1920 / 9.6 = 200 pixels.
TEST_F(CameraConversion, SizeChangeScalesTheView) {
    camera.SetOrthographicSize(4.8f);
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 10}), {2.7f, 4.8f, 0});
    ExpectNear(camera.WorldToScreenPoint({1, 0, 0}), {540 + 200, 960, 10}, 1e-2f);
}

// The camera's position is simply added: the upper-right corner moves from (5.4, 9.6) to (5.4 + 3,
// 9.6 - 2). Depth still starts at z -10.
TEST_F(CameraConversion, MovedCameraOffsetsEveryPoint) {
    camera.transform().SetPosition({3, -2, -10});
    ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {3, -2, 0});
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 10}), {8.4f, 7.6f, 0});
    ExpectNear(camera.WorldToScreenPoint({3, -2, 0}), {540, 960, 10}, 1e-2f);
}

TEST_F(CameraConversion, RolledCameraTurnsScreenAxes) {
    camera.transform().SetEulerAngles({0, 0, 90});
    // The screen's right is the camera's right, which now points along world +y.
    ExpectNear(camera.ScreenToWorldPoint({640, 960, 10}), {0, 1, 0});
    // The screen's up now points along world -x, so 100 pixels above the centre is one unit to the
    // left.
    ExpectNear(camera.ScreenToWorldPoint({540, 1060, 10}), {-1, 0, 0});
    // World y -2 lies two units against the camera's right, which gives 540 - 200 = 340.
    ExpectNear(camera.WorldToScreenPoint({0, -2, 0}), {340, 960, 10}, 1e-2f);
}

// After half a turn about y the camera's right is world -x while up stays +y. The right screen
// edge therefore lands on x -5.4, and depth 10 from z 10 leads back to z 0.
TEST_F(CameraConversion, CameraTurnedAroundLooksBackAlongMinusZ) {
    camera.transform().SetPosition({0, 0, 10});
    camera.transform().SetEulerAngles({0, 180, 0});
    ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {0, 0, 0});
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 10}), {-5.4f, 9.6f, 0});
    // Depth is measured along the view direction, so a point behind the camera has negative z.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 12}).z, -2, kTolerance);
}

// The centre pixel has no sideways offset, so its world point must be the position plus forward *
// z for any rotation. Depth -4 covers points behind the camera.
TEST_F(CameraConversion, ScreenDepthIsDistanceAlongForward) {
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetEulerAngles({20, 35, 10});
    const Vector3 forward = camera.transform().forward();
    for (float z : {0.0f, 1.5f, 10.0f, -4.0f})
        ExpectNear(camera.ScreenToWorldPoint({540, 960, z}), Vector3(1, 2, 3) + forward * z);
}

// The rig's scale of 2 moves the camera but must not widen its view. 100 pixels right of centre is
// still one unit, so x is 1 + 1 = 2; a scaled view would give 3.
TEST_F(CameraConversion, UsesWorldTransformButNotScale) {
    GameObject& rig = GameObject::Create("rig");
    rig.transform().SetPosition({1, 2, 0});
    rig.transform().SetLocalScale({2, 2, 2});
    // With false the camera keeps its local values under the new parent instead of its world pose,
    // so the rig's scale applies to it.
    camera.transform().SetParent(&rig.transform(), false);
    camera.transform().SetLocalPosition({0, 0, -5});  // world z -10 through the parent's scale
    ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {1, 2, 0});
    ExpectNear(camera.ScreenToWorldPoint({640, 960, 10}), {2, 2, 0});
}

// Proves only that the two directions undo each other. An error shared by both would pass here,
// which is why the tests above compare with fixed positions.
TEST_F(CameraConversion, RoundTripsUnderAnyPose) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        float size;
    };
    const Pose poses[] = {
        {{0, 0, -10}, {0, 0, 0}, 9.6f},
        {{-3, 7, -50}, {0, 0, 33}, 7.4f},
        {{2, -1, 4}, {20, 35, 10}, 5},
        {{0, 0, 0}, {80, 190, 300}, 12},
    };
    // Position, rotation and size are all set for each pose, so nothing carries over from the one
    // before.
    for (const Pose& pose : poses) {
        camera.transform().SetPosition(pose.position);
        camera.transform().SetEulerAngles(pose.euler);
        camera.SetOrthographicSize(pose.size);
        for (float x : {0.0f, 1.0f, 333.3f, 1080.0f})
            for (float y : {0.0f, 960.0f, 1919.0f})
                for (float z : {0.0f, 10.0f, 57.5f}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "pose size " << pose.size << " point " << x << ", " << y << ", " << z);
                    const Vector3 screen(x, y, z);
                    // The point passes through two conversions with a full rotation between them,
                    // so rounding adds up and the tolerance is wider than for a single step.
                    ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 2e-2f);
                    const Vector3 world = camera.ScreenToWorldPoint(screen);
                    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f);
                }
    }
}

// A view without height or width has nothing to divide by. The conversions must then answer with
// the centre of the view instead of infinity or NaN, while depth keeps its normal value.
TEST_F(CameraConversion, DegenerateViewMapsToItsCentre) {
    camera.SetOrthographicSize(0);
    const Vector3 viewport = camera.WorldToViewportPoint({3, 4, 0});
    ExpectNear(viewport, {0.5f, 0.5f, 10});
    // Even a corner pixel lands on the camera's axis, since a size of 0 leaves no room to either
    // side.
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {0, 0, 0});

    // Gives the view a height again, so that the empty rect is the only degenerate part from here
    // on.
    camera.SetOrthographicSize(5);
    camera.SetRect({0.25f, 0, 0, 1});
    EXPECT_EQ(camera.pixelWidth(), 0);
    // With a pixel width of 0 the aspect reads as 1 and not as 0 / 1920, so a half width derived
    // from it does not collapse.
    EXPECT_FLOAT_EQ(camera.aspect(), 1);
    const Vector3 fromScreen = camera.ScreenToViewportPoint({100, 960, 1});
    EXPECT_FALSE(std::isnan(fromScreen.x));
    // Only x is the fallback value here. The rect keeps its full height, so y is the ordinary 960
    // / 1920 = 0.5.
    ExpectNear(fromScreen, {0.5f, 0.5f, 1});
}

// ---- screen sizes ----

struct ScreenCase {
    int width;
    int height;
};

// Holds no runtime of its own, because the runtime's screen size comes from the parameter, which
// the test body reads first.
class CameraScreenSize : public ::testing::TestWithParam<ScreenCase> {};

// The height of the view stays fixed at 7.4 units either way, and only the width reacts to the
// screen. At 1080 x 1920 the half width is 7.4 * 0.5625 = 4.1625.
TEST_P(CameraScreenSize, ViewWidthFollowsTheScreen) {
    const ScreenCase screen = GetParam();
    HeadlessRuntime rt({}, ScreenSize{screen.width, screen.height});
    Camera& camera = MakeCamera();
    camera.SetOrthographicSize(7.4f);
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float halfWidth = 7.4f * aspect;

    EXPECT_FLOAT_EQ(camera.aspect(), aspect);
    EXPECT_EQ(camera.pixelWidth(), screen.width);
    EXPECT_EQ(camera.pixelHeight(), screen.height);
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    ExpectNear(camera.ScreenToWorldPoint({w / 2, h / 2, 10}), {0, 0, 0});
    ExpectNear(camera.ScreenToWorldPoint({w, h, 10}), {halfWidth, 7.4f, 0});
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {-halfWidth, -7.4f, 0});
    // Half of the half width right of the centre is three quarters of the screen width, and half
    // of the half height below it is a quarter of the height.
    ExpectNear(camera.WorldToScreenPoint({halfWidth / 2, -3.7f, 0}), {w * 0.75f, h * 0.25f, 10}, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreenSize,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1080, 2340}, ScreenCase{720, 1280},
                                           ScreenCase{1536, 2048}, ScreenCase{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique, so a new size must not repeat an
                             // existing one.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// No frame runs between the resize and the reads, so a size cached per frame would fail. The
// aspect is unchanged, so the corner stays at (5.4, 9.6) while one unit shrinks to 50 pixels.
TEST(CameraScreen, FollowsScreenSizeChangesAtOnce) {
    HeadlessRuntime rt;
    Camera& camera = MakeCamera();
    camera.SetOrthographicSize(9.6f);
    rt.platform().SetScreenSize({540, 960});
    EXPECT_EQ(camera.pixelWidth(), 540);
    ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {5.4f, 9.6f, 0});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 10}, 1e-2f);
}

TEST(CameraScreen, LetterboxedPortraitStripOnLandscapeScreen) {
    HeadlessRuntime rt({}, ScreenSize{1920, 1080});
    Camera& camera = MakeCamera();
    camera.SetOrthographicSize(7.4f);
    // A centred strip of the design shape: its width is (1080 / 1920) / (1920 / 1080) of the screen.
    const float stripWidth = (1080.0f / 1920.0f) / (1920.0f / 1080.0f);
    // The strip is 0.31640625 of the width, so it starts at (1 - 0.31640625) / 2 * 1920 = 656.25
    // and is 607.5 pixels wide.
    camera.SetRect({(1 - stripWidth) * 0.5f, 0, stripWidth, 1});

    const Rect pixels = camera.pixelRect();
    EXPECT_NEAR(pixels.x, 656.25f, 1e-3f);
    EXPECT_NEAR(pixels.width, 607.5f, 1e-3f);
    EXPECT_FLOAT_EQ(pixels.height, 1080);
    // The width falls on half a pixel. A tolerance of 1 accepts 607 as well as 608, so the
    // rounding is left open.
    EXPECT_NEAR(camera.pixelWidth(), 607.5f, 1);
    EXPECT_NEAR(camera.aspect(), 1080.0f / 1920.0f, 1e-6f);

    // The aspect comes from the strip and not from the landscape screen, so the half width is
    // 4.1625. The strip's right edge is at 656.25 + 607.5 = 1263.75.
    const float halfWidth = 7.4f * 1080.0f / 1920.0f;
    ExpectNear(camera.ScreenToWorldPoint({960, 540, 10}), {0, 0, 0});
    ExpectNear(camera.ScreenToWorldPoint({656.25f, 0, 10}), {-halfWidth, -7.4f, 0});
    ExpectNear(camera.ScreenToWorldPoint({1263.75f, 1080, 10}), {halfWidth, 7.4f, 0});
    // A point in the side bar lies outside the view.
    EXPECT_LT(camera.ScreenToViewportPoint({100, 540, 0}).x, 0);
    ExpectNear(camera.ViewportToScreenPoint({0.5f, 0.5f, 0}), {960, 540, 0}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({halfWidth, 0, 0}), {1263.75f, 540, 10}, 1e-2f);
}

// The rect is cut at the screen edges, not shifted or shrunk to fit. From y -0.25 with height 1
// only 0 to 0.75 remains, which is 1440 pixels. A rect wholly to the right ends up at the edge
// with width 0.
TEST(CameraScreen, ViewportRectIsCutToTheScreen) {
    HeadlessRuntime rt;
    Camera& camera = MakeCamera();
    struct Case {
        Rect rect;
        Rect pixels;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1080, 1920}},        {{0.5f, -0.25f, 1, 1}, {540, 0, 540, 1440}},
        {{-0.5f, 0.5f, 1, 1}, {0, 960, 540, 960}}, {{0.25f, 0.25f, 0.5f, 0.5f}, {270, 480, 540, 960}},
        {{1.5f, 0, 1, 1}, {1080, 0, 0, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rect " << c.rect.x << ", " << c.rect.y << ", " << c.rect.width << ", " << c.rect.height);
        camera.SetRect(c.rect);
        EXPECT_EQ(camera.pixelRect(), c.pixels);
    }
    camera.SetRect({0.5f, -0.25f, 1, 1});
    // The aspect follows the visible part: 540 / 1440 = 0.375, where the uncut rect would give
    // 0.5625.
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 1440.0f);
}

// ---- Camera::main ----

class CameraMain : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

// Tag and camera must come together on one object: a camera with another tag does not count, nor
// does the right tag on an object without a camera.
TEST_F(CameraMain, NullWithoutATaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Other Camera", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject::Create("tagged but no camera").tag = "MainCamera";
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMain, FindsTheTaggedCamera) {
    MakeCamera("UI Camera", "Untagged");
    Camera& main = MakeCamera();
    EXPECT_EQ(Camera::main(), &main);
}

// Among several tagged cameras the one created first wins. The lookup must check both the
// component's enabled flag and the object's active state, and a camera switched on again takes
// back its place.
TEST_F(CameraMain, SkipsDisabledAndInactiveCameras) {
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);

    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
}

// The nested camera and its own object stay switched on; only the parent is inactive. The lookup
// must therefore use the active state through the whole hierarchy.
TEST_F(CameraMain, SkipsCameraUnderInactiveParent) {
    GameObject& rig = GameObject::Create("rig");
    Camera& nested = MakeCamera("nested");
    nested.transform().SetParent(&rig.transform());
    Camera& other = MakeCamera("other");
    EXPECT_EQ(Camera::main(), &nested);
    rig.SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
}

// Checked before and after a frame: a destroyed camera must drop out of the lookup at once, even
// before the next step runs.
TEST_F(CameraMain, DestroyedCameraIsNoLongerMain) {
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    GameObject::Destroy(&first.gameObject());
    EXPECT_EQ(Camera::main(), &second);
    rt.Step();
    EXPECT_EQ(Camera::main(), &second);
}

// ---- Screen ----

TEST(Screen, ReportsThePlatformSize) {
    HeadlessRuntime rt;
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    // The new height must be visible without a step in between.
    rt.platform().SetScreenSize({1080, 2340});
    EXPECT_EQ(Screen::height(), 2340);
}

TEST(Screen, UsesTheSizeTheRuntimeWasGiven) {
    HeadlessRuntime rt({}, ScreenSize{720, 1280});
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
}

// The wish is plain state that reads back as set. Turning to landscape must not swap width and
// height, which still come from the platform.
TEST(Screen, RecordsTheOrientationWish) {
    HeadlessRuntime rt;
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // Only the wish changes; the screen itself does not turn.
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}
