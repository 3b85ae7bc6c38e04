/*
 * Pins down the conventions of Transform: how angles read back, which way rotations turn, and how
 * position, rotation and scale combine between parent and child. The tests build small
 * hierarchies, set local or world values and compare what they read within a tolerance, as the
 * results come from float arithmetic. No frame is stepped, so each value has to be right straight
 * after the call that changes it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(TransformTest, EulerAnglesReadBackNormalisedFromOneDecomposition) {
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    // Pairs of angles set and angles read. x comes back at most 90 degrees from level, so a
    // steeper turn is told through the other axes: 100 about x reads as 80 with y and z at 180,
    // the same orientation.
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}},       {{0, 0, 450}, {0, 0, 90}},    {{0, 0, 180}, {0, 0, 180}},
        {{-30, 0, 0}, {330, 0, 0}},       {{30, 0, 0}, {30, 0, 0}},     {{0, 90, 0}, {0, 90, 0}},
        {{0, -45, 0}, {0, 315, 0}},       {{10, 20, 30}, {10, 20, 30}}, {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},     {{90, 0, 0}, {90, 0, 0}},     {{0, 0, -0.0001f}, {0, 0, 359.9999f}},
        {{350, 10, 355}, {350, 10, 355}},
    };
    Transform& t = GameObject::Create("t").transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "set (" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")");
        t.SetLocalEulerAngles(c.set);
        const Vector3 read = t.localEulerAngles();
        ExpectNear(read, c.read);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            // ExpectNear alone would accept 360 for the -0.0001 case, since it lies within 0.001
            // of 359.9999.
            EXPECT_LT(read[axis], 360.0f);
        }
    }
}

TEST_F(TransformTest, ZRotationTurnsCounterClockwiseAndXTurnsEdgeOn) {
    Transform& t = GameObject::Create("t").transform();
    t.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(t.TransformPoint({1, 0, 0}), {0, 1, 0});
    t.SetLocalEulerAngles({90, 0, 0});
    SCOPED_TRACE("a flat sprite turned 90 about x lies along the view");
    ExpectNear(t.TransformPoint({0, 1, 0}), {0, 0, 1});
}

TEST_F(TransformTest, WorldValuesComposeDownTheHierarchy) {
    Transform& parent = GameObject::Create("parent").transform();
    Transform& child = GameObject::Create("child", &parent).transform();
    parent.SetPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0)
    // and moves to (1, 2, 0).
    ExpectNear(child.position(), {1, 2, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.eulerAngles(), {0, 0, 90});

    child.SetPosition({0, 0, 0});
    // The same steps undone: the origin less the parent's position is (-1, 0, 0), turned back it
    // is (0, 1, 0), and halved (0, 0.5, 0).
    ExpectNear(child.localPosition(), {0, 0.5f, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

TEST_F(TransformTest, NegativeScaleMirrors) {
    Transform& portrait = GameObject::Create("portrait").transform();
    Transform& corner = GameObject::Create("corner", &portrait).transform();
    corner.SetLocalPosition({1, 1, 0});
    portrait.SetLocalScale({-3, 3, 3});
    ExpectNear(corner.position(), {-3, 3, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform& parent = GameObject::Create("parent").transform();
    parent.SetPosition({1, 1, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& kept = GameObject::Create("kept").transform();
    kept.SetPosition({5, 5, 0});
    // To look unturned and unscaled in the world under this parent, the local values must become
    // -90 about z and 0.5 in x and y.
    kept.SetParent(&parent, true);
    ExpectNear(kept.position(), {5, 5, 0});
    ExpectNear(kept.eulerAngles(), {0, 0, 0});
    ExpectNear(kept.lossyScale(), {1, 1, 1});

    Transform& local = GameObject::Create("local").transform();
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.localPosition(), {1, 0, 0});
    ExpectNear(local.position(), {1, 3, 0});
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    Transform& t = GameObject::Create("t").transform();
    t.SetLocalEulerAngles({0, 0, 90});
    t.Rotate({0, 0, 45});
    ExpectNear(t.localEulerAngles(), {0, 0, 135});
    t.Rotate({180, 0, 0});
    // Tells own axes from world ones: a flip about its own x gives (0.707, 0.707), while a flip
    // about the world's x would give (-0.707, 0.707).
    ExpectNear(t.TransformDirection({0, 1, 0}), {0.70710678f, 0.70710678f, 0});
}

TEST_F(TransformTest, SiblingOrderAndPathLookups) {
    Transform& root = GameObject::Create("root").transform();
    Transform& a = GameObject::Create("a", &root).transform();
    Transform& b = GameObject::Create("b", &root).transform();
    Transform& c = GameObject::Create("c", &root).transform();
    Transform& deep = GameObject::Create("deep", &b).transform();
    c.SetAsFirstSibling();
    // The order is now c, a, b; after a moves last it is c, b, a.
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &a);
    EXPECT_EQ(root.Find("b/deep"), &deep);
    EXPECT_EQ(root.Find("b/missing"), nullptr);
    EXPECT_THROW(root.GetChild(3), std::out_of_range);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    Transform& root = GameObject::Create("root").transform();
    Transform& child = GameObject::Create("child", &root).transform();
    // Accepting this would close a loop with no root. It is refused without throwing, and both
    // links stay as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(child.parent(), &root);
}
