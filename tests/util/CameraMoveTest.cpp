/*
 * Checks CameraMove, which moves and zooms the main camera over one second, puts it back, and
 * shakes it from a routine. The tests step the frames by hand with chosen lengths, so they can
 * look at the camera at known moments. The camera is found by its MainCamera tag, and the shake
 * runs on a separate Story component, so either can be taken away without the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "util/CameraMove.h"

using namespace engine;

namespace {

// The story component that runs a shake.
class Story : public Component {};

class CameraMoveTest : public ::testing::Test {
protected:
    CameraMoveTest() {
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -50});
        // Set before a test first asks for the mover, which keeps the first size it sees as the
        // one to restore.
        camera.SetOrthographicSize(9.02f);
        rt.Step();
    }

    // Declared before the objects, because members are built in this order and creating a
    // GameObject needs a runtime.
    HeadlessRuntime rt;
    GameObject& eye = GameObject::Create("Main Camera");
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& story = GameObject::Create("Story");
    Story& runner = story.AddComponent<Story>();
};

}  // namespace

TEST_F(CameraMoveTest, ChangePosZoomsOverOneSecondAndRestoreGoesBackToTheFirstSize) {
    CameraMove& mover = CameraMove::Instance();
    mover.ChangePos(5, {0, 2.5f, -50});
    // Five frames of 0.1 s stop halfway through the move, so both values lie strictly between
    // start and target. The six frames below bring the total to 1.1 s, just past the end.
    rt.StepFrames(5, 0.1);
    EXPECT_LT(camera.orthographicSize(), 9.02f);
    EXPECT_GT(camera.orthographicSize(), 5);
    EXPECT_GT(eye.transform().position().y, 0);
    EXPECT_LT(eye.transform().position().y, 2.5f);
    rt.StepFrames(6, 0.1);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 5);
    EXPECT_FLOAT_EQ(eye.transform().position().y, 2.5f);

    mover.RestoreLocation();
    // Checked without stepping a frame: restoring takes effect at once, unlike the move.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 9.02f) << "the size the mover first saw";
    EXPECT_EQ(eye.transform().position(), Vector3(0, 0, -50));
}

TEST_F(CameraMoveTest, ShakeMovesTheCameraEveryFrameOfItsTimeWithinItsStrength) {
    // A fixed seed gives the same offsets on every run, so the checks for unequal positions cannot
    // fail now and then by chance.
    Random::Seed(7);
    RoutineHandle shake = runner.StartRoutine(CameraMove::Shake(0.05f, 1));
    // The first sample is taken before any frame and must already be offset, since the routine
    // runs up to its first wait when it is started.
    std::vector<Vector3> seen{eye.transform().position()};
    std::vector<bool> running{shake.isRunning()};
    for (int frame = 0; frame < 6; ++frame) {
        // Quarters of a second add up to 1 without rounding, so the frame in which the shake ends
        // is certain.
        rt.Step(0.25);
        seen.push_back(eye.transform().position());
        running.push_back(shake.isRunning());
    }
    // Shakes at 0, 0.25, 0.5 and 0.75 s; the routine ends the frame after the last one.
    EXPECT_EQ(running, (std::vector<bool>{true, true, true, true, false, false, false}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(seen[i], Vector3(0, 0, -50)) << "frame " << i;
        // Measured from the original position each time, so offsets must not pile up from frame to
        // frame. The small extra allows for rounding.
        EXPECT_LE(glm::distance(seen[i], Vector3(0, 0, -50)), 0.05f + 1e-6f) << "frame " << i;
        if (i > 0) {
            EXPECT_NE(seen[i], seen[i - 1]) << "a new offset every frame";
        }
    }
    EXPECT_EQ(seen[4], seen[3]) << "the last offset stays for the caller to restore";
    EXPECT_EQ(seen[6], seen[3]);
}

TEST_F(CameraMoveTest, AShakeOfNoTimeMovesNothingAndEndsAfterOneFrame) {
    RoutineHandle shake = runner.StartRoutine(CameraMove::Shake(0.05f, 0));
    // Even with no time to shake, the routine waits for one frame before it ends.
    EXPECT_TRUE(shake.isRunning());
    EXPECT_EQ(eye.transform().position(), Vector3(0, 0, -50));
    rt.Step();
    EXPECT_FALSE(shake.isRunning());
    EXPECT_EQ(eye.transform().position(), Vector3(0, 0, -50));
}

TEST_F(CameraMoveTest, AShakeEndsWithTheComponentThatRunsIt) {
    RoutineHandle shake = runner.StartRoutine(CameraMove::Shake(0.05f, 10));
    rt.Step();
    // Destroys the object that runs the routine, not the camera. The shake stops far short of its
    // 10 s, and the camera stays where the last offset left it.
    GameObject::Destroy(&story);
    rt.Step();
    EXPECT_FALSE(shake.isRunning());
    const Vector3 left = eye.transform().position();
    rt.StepFrames(3);
    EXPECT_EQ(eye.transform().position(), left);
}

TEST_F(CameraMoveTest, MovesWithoutAMainCameraAreReported) {
    // Without the tag the camera can no longer be found as the main one, yet it still exists, so
    // the test can check that its size was left alone.
    eye.tag = "Untagged";
    LogCapture log;
    CameraMove::Instance().ChangePos(5, {0, 2.5f, -50});
    CameraMove::Instance().RestoreLocation();
    // One error from each of the two calls.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("there is no main camera"));
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 9.02f);
}
