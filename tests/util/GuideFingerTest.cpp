#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "util/GuideFinger.h"

using namespace engine;

namespace {

// The finger on a plain runtime, on frames of 1/8 s so every time is exact.
class GuideFingerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    GuideFingerTest() {
        GameObject& object = GameObject::Create("Finger");
        object.AddComponent<RectTransform>();
        object.AddComponent<Image>();
        finger = &object.AddComponent<GuideFinger>();
    }

    void Step(int frames = 1) { rt.StepFrames(frames, kFrame); }
    Vector3 At() const { return finger->transform().position(); }
    bool Shown() const { return finger->image->enabled(); }
    static void ExpectAt(const Vector3& actual, const Vector3& expected) {
        EXPECT_LT(glm::distance(actual, expected), 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
    }

    HeadlessRuntime rt;
    GuideFinger* finger = nullptr;
};

}  // namespace

TEST_F(GuideFingerTest, StartsHiddenAndPauseHidesAndStopsIt) {
    EXPECT_FALSE(Shown());
    finger->Swipe({0, 0, 0}, {4, 0, 0}, 1, -1);
    EXPECT_TRUE(Shown());
    Step(2);
    finger->Pause();
    const Vector3 stopped = At();
    Step(4);
    EXPECT_FALSE(Shown());
    ExpectAt(At(), stopped);
}

// A tap starts at its point + (1, -0.5, 0); a swipe at its start. Each loop starts again from there,
// eased as every tween is by default (OutQuad: three quarters of the way at half the time).
TEST_F(GuideFingerTest, TapsAndSwipesLoopFromTheirStartPoint) {
    struct Case {
        const char* name;
        bool tap;
        Vector3 from, to;
    };
    const Case cases[] = {
        {"tap", true, {3, 1.5f, 0}, {2, 2, 0}},
        {"swipe", false, {-2, 0, 0}, {2, 4, 0}},
    };
    const auto eased = [](float t) { return 1 - (1 - t) * (1 - t); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tap)
            finger->Click(c.to, 1, 2);
        else
            finger->Swipe(c.from, c.to, 1, 2);
        ExpectAt(At(), c.from);
        Step(4);
        ExpectAt(At(), c.from + (c.to - c.from) * eased(0.5f));
        Step(4);
        ExpectAt(At(), c.from);  // the first loop is over: the second starts from the start point
        Step(1);
        ExpectAt(At(), c.from + (c.to - c.from) * eased(0.125f));
        Step(7);
        ExpectAt(At(), c.to);
        Step(8);
        ExpectAt(At(), c.to);  // two loops, then it rests at the end
    }
}

TEST_F(GuideFingerTest, AFollowSweepTakesTwoSecondsOverTheSpeedWhateverItsLength) {
    struct Case {
        float length;
        float speed;
        int frames;  // frames of 1/8 s to the target
    };
    for (const Case c : {Case{2, 2, 8}, Case{8, 2, 8}, Case{2, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", speed " << c.speed);
        Transform& from = GameObject::Create("From").transform();
        from.SetPosition({1, 1, 0});
        const Vector3 target{1 + c.length, 1, 0};
        finger->FollowSwipe(from, target, c.speed);
        EXPECT_TRUE(finger->isFollowSwiping);
        ExpectAt(At(), from.position());
        Step(c.frames - 1);
        EXPECT_GT(glm::distance(At(), target), GuideFinger::kArrivedDistance);
        Step(1);
        ExpectAt(At(), target);
        Step(1);
        ExpectAt(At(), from.position());  // at the target it jumps back to the followed object
        from.SetPosition({0, -3, 0});
        for (int frame = 0; frame < 40 && glm::distance(At(), from.position()) > 1e-4f; ++frame) Step(1);
        ExpectAt(At(), from.position());  // the next sweep starts from where the object is now
        GameObject::Destroy(&from.gameObject());
        finger->Pause();
    }
}

TEST_F(GuideFingerTest, FollowingTheSameObjectAgainGoesOnAndATapEndsTheFollowing) {
    Transform& from = GameObject::Create("From").transform();
    finger->FollowSwipe(from, {4, 0, 0}, 2);
    Step(3);
    const Vector3 midway = At();
    finger->FollowSwipe(from, {4, 0, 0}, 2);
    ExpectAt(At(), midway);
    finger->Click({0, 0, 0}, 1, -1);
    EXPECT_FALSE(finger->isFollowSwiping);
    ExpectAt(At(), GuideFinger::kClickOffset);
    Step(4);
    ExpectAt(At(), GuideFinger::kClickOffset * 0.25f);  // the tap's tween, not the sweep, moves it
}

TEST_F(GuideFingerTest, ATargetNearerThanTheArrivalDistanceSnapsBackEveryFrame) {
    Transform& from = GameObject::Create("From").transform();
    from.SetPosition({2, 2, 0});
    finger->FollowSwipe(from, {2.05f, 2, 0}, 2);
    for (int frame = 0; frame < 5; ++frame) {
        finger->transform().SetPosition({2.03f, 2, 0});
        Step(1);
        ExpectAt(At(), from.position());
    }
}
