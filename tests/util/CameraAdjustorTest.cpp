/*
 * Checks how CameraAdjustor fits an orthographic camera to the screen, starting from a design of
 * 1080 x 1920 at size 7.4. On portrait and square screens the size changes so that the visible
 * width stays the same; on landscape screens the size stays and the viewport shrinks to a centred
 * strip. Each case runs in a runtime of its own, because DeviceData reads the screen size once per
 * run, which the last test checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "util/CameraAdjustor.h"
#include "util/DeviceData.h"

using namespace engine;

namespace {

// Values copied out of the camera, so that they outlast the runtime inside FitFor().
struct Fit {
    float size;
    Rect viewport;
};

// A camera with an adjustor on a screen of width x height, as the scene starts it.
Fit FitFor(int width, int height) {
    HeadlessRuntime rt({}, ScreenSize{width, height});
    GameObject& eye = GameObject::Create("Main Camera");
    // No coordinate is 0, so the checks below can tell the one that is reset, y, from the two that
    // must be kept.
    eye.transform().SetLocalPosition({0.5f, 3, -50});
    auto& camera = eye.AddComponent<Camera>();
    // The adjustor does its work as it is added, with no frame run, so the camera has to be there
    // already.
    eye.AddComponent<CameraAdjustor>();
    EXPECT_FLOAT_EQ(eye.transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(eye.transform().localPosition().y, 0) << "y goes to 0";
    EXPECT_FLOAT_EQ(eye.transform().localPosition().z, -50);
    return {camera.orthographicSize(), camera.rect()};
}

}  // namespace

TEST(CameraAdjustor, FitsTheDesignWidthOnPortraitAndAStripOnLandscapeScreens) {
    struct Case {
        int width, height;
        float size;
        Rect viewport;
    };
    // The design's aspect divided by the screen's: 0.5625 / 1.7778 is about 0.316 of the screen's
    // width.
    const float strip = (1080.0f / 1920) / (1920.0f / 1080);  // about 0.316
    // In portrait the size is 7.4 * 0.5625 / aspect, which keeps half the visible width at 7.4 *
    // 0.5625 = 4.1625. For 1200 x 1600 the aspect is 0.75, giving 5.55. In landscape the strip is
    // centred: 2400 x 1080 has an aspect of 2.222, so the strip is 0.2531 wide and begins at about
    // 0.373.
    const Case cases[] = {
        {1080, 2340, 7.4f * (1080.0f / 1920) / (1080.0f / 2340), {0, 0, 1, 1}},  // about 9.02
        {1080, 1920, 7.4f, {0, 0, 1, 1}},
        {720, 1280, 7.4f, {0, 0, 1, 1}},
        {1200, 1600, 7.4f * 0.5625f / 0.75f, {0, 0, 1, 1}},
        {1000, 1000, 7.4f * 0.5625f, {0, 0, 1, 1}},  // square counts as portrait
        {1920, 1080, 7.4f, {(1 - strip) / 2, 0, strip, 1}},
        {2400, 1080, 7.4f, {(1 - 0.2531f) / 2, 0, 0.2531f, 1}},
    };
    for (const Case& c : cases) {
        const Fit fit = FitFor(c.width, c.height);
        EXPECT_NEAR(fit.size, c.size, 1e-3f) << c.width << " x " << c.height;
        EXPECT_NEAR(fit.viewport.x, c.viewport.x, 1e-3f) << c.width << " x " << c.height;
        EXPECT_NEAR(fit.viewport.width, c.viewport.width, 1e-3f) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(fit.viewport.y, 0);
        EXPECT_FLOAT_EQ(fit.viewport.height, 1);
    }
    // Plain numbers next to the table, whose expected values are computed by formula, so that a
    // slip in the formula would show.
    EXPECT_NEAR(FitFor(1080, 2340).size, 9.02f, 0.005f);
    EXPECT_NEAR(FitFor(1920, 1080).viewport.width, 0.316f, 0.0005f);
}

TEST(CameraAdjustor, ABadScreenOrAMissingCameraIsReportedAndChangesNothing) {
    HeadlessRuntime rt({}, ScreenSize{1080, 1920});
    GameObject& eye = GameObject::Create("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    auto& adjustor = eye.AddComponent<CameraAdjustor>();
    // The size of 5 was replaced when the adjustor was added; this screen has the design's aspect,
    // so it gets exactly 7.4.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 7.4f);
    LogCapture log;
    // A width of zero and a negative height each give one error and leave the size alone.
    adjustor.SetMatch(0, 1920);
    adjustor.SetMatch(1080, -1);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 7.4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    GameObject& bare = GameObject::Create("NoCamera");
    bare.AddComponent<CameraAdjustor>();
    EXPECT_TRUE(log.Contains("has no camera"));
}

TEST(DeviceData, ReadsTheScreenOncePerRun) {
    {
        // This runtime ends with the block, before the next one begins, so the size kept for the
        // run must not carry over.
        HeadlessRuntime rt({}, ScreenSize{1080, 2340});
        EXPECT_EQ(DeviceData::ScreenWidth(), 1080);
        EXPECT_EQ(DeviceData::ScreenHeight(), 2340);
        rt.platform().SetScreenSize({1920, 1080});
        EXPECT_EQ(DeviceData::ScreenWidth(), 1080) << "kept for the run";
    }
    HeadlessRuntime next({}, ScreenSize{1920, 1080});
    EXPECT_EQ(DeviceData::ScreenWidth(), 1920) << "a new run reads it again";
    EXPECT_EQ(DeviceData::ScreenHeight(), 1080);
}
