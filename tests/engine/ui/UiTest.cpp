/*
 * Checks the UI layer against hand-computed numbers in a headless runtime: where anchored rects
 * land, how canvases size and place themselves for a camera or screen, how screen points convert
 * into rects, and how canvas groups, images, text and buttons behave. Table-driven tests take a
 * row of inputs with its expected result, while the others build a small hierarchy, change it and
 * compare again. A runtime is created anew for each test and has to exist before objects are made
 * in it. Most checks read layout straight after a setter, so they also require that setter to act
 * at once; where frame work matters, the test calls Step first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UI.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::CanvasScene;
using uitest::Near;

namespace {

// ---------------------------------------------------------------- rect transform placement

struct PlacementCase {
    // Doubles as the printed description and, after cleaning, as the test's name suffix, so labels
    // must remain distinct once their punctuation has become underscores.
    const char* label;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    // Added to the span between the anchors to give the size, so a negative value leaves margins:
    // a 400 wide parent under full stretch with -20 yields 380.
    Vector2 sizeDelta;
    // Pivot position in the parent's space: the point at the pivot's fraction between the anchors,
    // plus the anchored position. For the odd-pivot row, the x anchors lie at -20 and 140, a
    // quarter of the way is 20, and adding 5 gives 25.
    Vector2 expectedLocal;
    // Rect relative to its own pivot, so its origin is minus pivot times size. In the odd-pivot
    // row the width is 160 + 10 = 170 and x is -0.25 * 170 = -42.5.
    Rect expectedRect;
};

// GoogleTest finds this overload through the argument's namespace and prints the label in failure
// messages instead of a dump of the struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.label; }

// The parent is 400 x 200 with its pivot at (0.25, 0.5): its rect runs from (-100, -100) to (300, 100).
const PlacementCase kPlacementCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {110, 20}, {-50, -25, 100, 50}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-90, -80}, {0, 0, 100, 50}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {290, 80}, {-100, -50, 100, 50}},
    {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {100, 0}, {-190, -80, 380, 160}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 30}, {100, 90}, {-180, -30, 360, 30}},
    {"partial stretch, odd pivot",
     {0.2f, 0.4f},
     {0.6f, 0.4f},
     {0.25f, 0.75f},
     {5, 5},
     {10, 20},
     {25, -15},
     {-42.5f, -15, 170, 20}},
};

class UiRectTransformPlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    // A member rather than a global, so objects created by one row cannot reach the next.
    HeadlessRuntime rt;
};

TEST_P(UiRectTransformPlacement, LocalPositionFollowsAnchorsAndBothStayConsistent) {
    const PlacementCase& c = GetParam();
    RectTransform& parent = UI::CreateRect("parent");
    // An off-centre pivot makes the parent's rect asymmetric about its origin, so a calculation
    // that wrongly measures anchors from the origin or assumes a centred parent gives different
    // numbers.
    parent.SetPivot({0.25f, 0.5f});
    parent.SetSizeDelta({400, 200});
    RectTransform& rect = UI::CreateRect("rect", &parent);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    // Position and rect are checked separately, since the pivot affects both: it picks the point
    // between the anchors and it shifts the rect around that point.
    EXPECT_TRUE(Near(Vector2(rect.localPosition()), c.expectedLocal));
    EXPECT_TRUE(Near(rect.rect(), c.expectedRect));

    // Setting the local position moves the anchored position by the same amount and keeps z.
    rect.SetLocalPosition(Vector3(c.expectedLocal + Vector2(7, -3), 2));
    // Anchors and size have not changed, so the offset of (7, -3) has to appear unaltered in the
    // anchored position.
    EXPECT_TRUE(Near(rect.anchoredPosition(), c.anchoredPosition + Vector2(7, -3)));
    EXPECT_FLOAT_EQ(rect.localPosition().z, 2);

    // So does a world position, through the parent's transform.
    parent.SetPosition({1000, 0, 0});
    // A scale of 2 together with the shift of 1000 means that storing the world position directly,
    // or undoing just the translation, would fail the checks below.
    parent.SetLocalScale({2, 2, 1});
    // Feeds the expected local point through the parent's matrix and back. It also returns z to 0
    // after the earlier step left it at 2, which the three-component check confirms.
    rect.SetPosition(parent.TransformPoint(Vector3(c.expectedLocal, 0)));
    EXPECT_TRUE(Near(rect.anchoredPosition(), c.anchoredPosition));
    EXPECT_TRUE(Near(rect.localPosition(), Vector3(c.expectedLocal, 0)));
}

// GoogleTest accepts only letters, digits and underscores in parameter names. Labels here contain
// spaces, hyphens and a comma, so whatever is not alphanumeric is replaced.
INSTANTIATE_TEST_SUITE_P(Ui, UiRectTransformPlacement, ::testing::ValuesIn(kPlacementCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    // The cleaned label has to be unique within the suite, because GoogleTest rejects duplicate
    // parameter names.
    return name;
});

class UiRectTransform : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

// The world box is cached; every change that moves the rect's corners must show in it.
TEST_F(UiRectTransform, TheWorldBoxFollowsEveryChangeOfTheCorners) {
    // The rect is stretched over its parent, so a parent resize changes its corners even though
    // none of its own values are touched.
    RectTransform& parent = UI::CreateRect("parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& rect = UI::CreateRect("rect", &parent);
    rect.SetAnchors({0, 0}, {1, 1});
    GameObject& other = GameObject::Create("other");
    other.transform().SetPosition({1000, 0, 0});
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The changes build on one another in this order. The scale case, for instance, runs on a
    // parent that is already moved and turned, and the last case leaves that parent altogether.
    const Case cases[] = {
        {"own size",
         [&] {
             rect.SetSizeDelta({-100, 0});
         }},
        {"parent size",
         [&] {
             parent.SetSizeDelta({600, 300});
         }},
        {"pivot",
         [&] {
             rect.SetPivot({0, 0});
         }},
        {"parent moved",
         [&] {
             parent.SetPosition({50, 60, 0});
         }},
        {"parent turned",
         [&] {
             parent.SetLocalRotation(QuaternionFromEuler({0, 0, 30}));
         }},
        {"parent scaled",
         [&] {
             // The negative x scale mirrors the rect, so corner 0 need no longer be the lowest
             // one.
             parent.SetLocalScale({-2, 1, 1});
         }},
        {"reparented", [&] { rect.SetParent(&other.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        (void)rect.worldBounds();
        // The box was read just before this, so the cache holds the state from before the change.
        // Without that read, a missing invalidation could go unnoticed.
        c.apply();
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        // The expected box is taken over the four corners because turning and mirroring break the
        // rule that corner 0 is the minimum and corner 2 the maximum.
        Vector3 low = corners[0], high = corners[0];
        for (const Vector3& corner : corners) low = glm::min(low, corner), high = glm::max(high, corner);
        EXPECT_TRUE(Near(rect.worldBounds().min, low));
        EXPECT_TRUE(Near(rect.worldBounds().max, high));
    }
}

TEST_F(UiRectTransform, UnderAPlainTransformTheParentRectIsEmpty) {
    // A plain transform has no rect of its own, so the distance between the stretched anchors is
    // zero and the size delta alone is the size: 30 by 40, centred on the pivot as (-15, -20).
    GameObject& holder = GameObject::Create("holder");
    RectTransform& rect = UI::CreateRect("rect", &holder.transform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({30, 40});
    rect.SetAnchoredPosition({5, 6});
    EXPECT_TRUE(Near(rect.rect(), {-15, -20, 30, 40}));
    EXPECT_TRUE(Near(rect.localPosition(), {5, 6, 0}));
}

TEST_F(UiRectTransform, StretchedChildrenFollowAParentResize) {
    RectTransform& parent = UI::CreateRect("parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& child = UI::CreateRect("child", &parent);
    child.SetAnchors({0, 0}, {1, 1});
    // The offsets are the distances from the lower and upper anchors to the matching rect corners.
    // With full stretch they are margins: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high.
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    RectTransform& badge = UI::CreateRect("badge", &child);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({16, 16});
    badge.SetAnchoredPosition({0, 0});
    ASSERT_TRUE(Near(child.rect().size(), {360, 140}));

    // Only the parent is touched, so the child and then the badge have to be placed again through
    // two levels.
    parent.SetSizeDelta({600, 300});

    EXPECT_TRUE(Near(child.rect().size(), {560, 240}));
    EXPECT_TRUE(Near(child.offsetMin(), {10, 20}));
    EXPECT_TRUE(Near(child.offsetMax(), {-30, -40}));
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    // The parent now reaches from (-300, -150) to (300, 150). Adding the offsets gives (-290,
    // -130) here and (270, 110) for the opposite corner.
    EXPECT_TRUE(Near(corners[0], {-290, -130, 0}));
    EXPECT_TRUE(Near(corners[2], {270, 110, 0}));
    // The grandchild stays pinned to the child's upper-right corner.
    EXPECT_TRUE(Near(badge.position(), {270, 110, 0}));
    EXPECT_TRUE(Near(badge.anchoredPosition(), {0, 0}));
}

TEST_F(UiRectTransform, PivotChangeKeepsAnchoredPositionAndMovesTheChildren) {
    RectTransform& parent = UI::CreateRect("parent");
    parent.SetSizeDelta({200, 100});
    RectTransform& corner = UI::CreateRect("corner", &parent);
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    corner.SetAnchoredPosition({0, 0});
    ASSERT_TRUE(Near(corner.localPosition(), {-100, -50, 0}));

    // The parent's position stays at the origin while its rect moves from (-100, -50) to (0, 0).
    // The child is anchored to the lower-left corner, so its local position has to move by the
    // same amount.
    parent.SetPivot({0, 0});

    EXPECT_TRUE(Near(parent.localPosition(), {0, 0, 0}));
    EXPECT_TRUE(Near(parent.rect(), {0, 0, 200, 100}));
    EXPECT_TRUE(Near(corner.localPosition(), {0, 0, 0}));
}

TEST_F(UiRectTransform, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform& parent = UI::CreateRect("parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& rect = UI::CreateRect("rect", &parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.25f, 0.5f});
    rect.SetOffsetMin({10, 10});
    rect.SetOffsetMax({-50, -10});
    // With the anchors fixed, the size delta is the upper offset minus the lower one: -50 - 10 =
    // -60 and -10 - 10 = -20. The rect is therefore 340 by 180 in this parent.
    EXPECT_TRUE(Near(rect.sizeDelta(), {-60, -20}));
    EXPECT_TRUE(Near(rect.offsetMax() - rect.offsetMin(), rect.sizeDelta()));
    const Vector3 pivotBefore = rect.position();

    // Reaches the width by changing the size delta to 100 - 400 = -300, with the anchors and the
    // pivot's position left alone. The height of 180 belongs to the other axis and stays.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);

    EXPECT_FLOAT_EQ(rect.rect().width, 100);
    EXPECT_FLOAT_EQ(rect.rect().height, 180);
    EXPECT_TRUE(Near(rect.anchorMin(), {0, 0}));
    EXPECT_TRUE(Near(rect.anchorMax(), {1, 1}));
    EXPECT_TRUE(Near(rect.position(), pivotBefore));
    // A resize of the parent now keeps the width 300 px smaller than the parent's.
    parent.SetSizeDelta({500, 200});
    // The stored size delta of -300 still applies, so the new parent width gives 500 - 300 = 200.
    EXPECT_FLOAT_EQ(rect.rect().width, 200);
}

TEST_F(UiRectTransform, WorldCornersTurnAndScaleWithTheTransform) {
    RectTransform& rect = UI::CreateRect("rect");
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetPosition({1, 2, 3});
    // The quarter turn sends local x to world y and local y to world -x. The scale acts first and
    // doubles the width to 400, so the top-right corner (400, 100) becomes (-100, 400) before the
    // position (1, 2) is added.
    rect.SetLocalEulerAngles({0, 0, 90});
    rect.SetLocalScale({2, 1, 1});

    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {1, 2, 3}));      // bottom-left
    EXPECT_TRUE(Near(corners[1], {-99, 2, 3}));    // top-left
    EXPECT_TRUE(Near(corners[2], {-99, 402, 3}));  // top-right
    EXPECT_TRUE(Near(corners[3], {1, 402, 3}));    // bottom-right
}

TEST_F(UiRectTransform, AddingARectTransformKeepsHierarchyAndLocalValues) {
    RectTransform& panel = UI::CreateRect("panel");
    panel.SetSizeDelta({400, 200});
    // Created with a plain transform even though its parent has a rect, which is the state the
    // later component swap has to convert.
    GameObject& icon = GameObject::Create("icon", &panel);
    GameObject::Create("before", &panel).transform().SetAsFirstSibling();
    GameObject& glyph = GameObject::Create("glyph", &icon.transform());
    icon.transform().SetLocalPosition({30, 40, 5});
    icon.transform().SetLocalScale({2, 2, 2});

    // Adding the component replaces the object's transform, so parent, sibling order, children and
    // local values must be carried over. References to the old transform must not be used after
    // this line; the checks below fetch it again.
    RectTransform& rect = icon.AddComponent<RectTransform>();

    EXPECT_EQ(&icon.transform(), &rect);
    EXPECT_EQ(rect.parent(), &panel);
    // The sibling called before was moved to the front, so index 1 shows that the new transform
    // took over the old slot. Appending it would give the same index here, as icon is the last
    // child.
    EXPECT_EQ(rect.GetSiblingIndex(), 1);
    ASSERT_EQ(rect.childCount(), 1);
    EXPECT_EQ(rect.GetChild(0), &glyph.transform());
    EXPECT_EQ(glyph.transform().parent(), &rect);
    EXPECT_TRUE(Near(rect.localPosition(), {30, 40, 5}));
    EXPECT_TRUE(Near(rect.localScale(), {2, 2, 2}));
    // The centred anchors put the reference point at the panel's origin, so the anchored position
    // equals the x and y of the local one.
    EXPECT_TRUE(Near(rect.anchoredPosition(), {30, 40}));
    EXPECT_EQ(&UI::RequireRect(icon), &rect);
    rt.Step();  // the replaced transform is gone without a trace
}

TEST_F(UiRectTransform, ReplacingATransformThatWaitsForItsStartIsSafe) {
    GameObject& panel = GameObject::Create("panel");
    rt.Step();
    panel.SetActive(false);
    panel.SetActive(true);  // the transform is enabled again and waits for Start
    // The swap happens while the old transform still has a start pending. The following step has
    // to cope with that entry and leave the new transform in place.
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rt.Step();
    EXPECT_EQ(&panel.transform(), &rect);
}

TEST_F(UiRectTransform, ReparentingKeepsAnchoredPositionOrWorldPosition) {
    RectTransform& small = UI::CreateRect("small");
    small.SetSizeDelta({100, 100});
    RectTransform& wide = UI::CreateRect("wide");
    wide.SetSizeDelta({400, 100});
    wide.SetPosition({1000, 0, 0});
    RectTransform& rect = UI::CreateRect("rect", &small);
    // Anchored to the parent's lower-right corner, so the local position depends on the parent's
    // size: (50, -50) + (-10, 10) = (40, -40) in the small parent.
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetAnchoredPosition({-10, 10});
    ASSERT_TRUE(Near(rect.localPosition(), {40, -40, 0}));

    // With false, the anchored position is kept and the rect moves to the matching corner of the
    // new parent: (200, -50) + (-10, 10) = (190, -40).
    rect.SetParent(&wide, false);
    EXPECT_TRUE(Near(rect.anchoredPosition(), {-10, 10}));
    EXPECT_TRUE(Near(rect.localPosition(), {190, -40, 0}));

    const Vector3 world = rect.position();
    // With true, the world position is kept and the anchored one is worked out again. World x is
    // 1000 + 190 = 1190 and the small parent's anchor lies at 50, which leaves 1140.
    rect.SetParent(&small, true);
    EXPECT_TRUE(Near(rect.position(), world));
    EXPECT_TRUE(Near(rect.anchoredPosition(), {1190 - 50, 10}));
}

TEST_F(UiRectTransform, ACloneUnderAnotherParentPlacesItselfByAnchors) {
    RectTransform& list = UI::CreateRect("list");
    list.SetSizeDelta({100, 100});
    RectTransform& item = UI::CreateRect("item", &list);
    item.SetAnchors({0, 1}, {0, 1});
    item.SetPivot({0, 1});
    item.SetAnchoredPosition({5, -5});
    RectTransform& other = UI::CreateRect("other");
    other.SetSizeDelta({300, 300});

    // The clone keeps the anchored position but has to resolve it against a parent of another
    // size. The upper-left corner of the 300 by 300 rect is (-150, 150), so the offset gives
    // (-145, 145).
    GameObject& copy = GameObject::Instantiate(item.gameObject(), &other);
    auto* copyRect = dynamic_cast<RectTransform*>(&copy.transform());
    ASSERT_NE(copyRect, nullptr);
    EXPECT_TRUE(Near(copyRect->anchoredPosition(), {5, -5}));
    EXPECT_TRUE(Near(copyRect->localPosition(), {-145, 145, 0}));
}

// ---------------------------------------------------------------- canvas

struct CanvasCase {
    const char* label;
    int screenWidth;
    int screenHeight;
    // Weight between the width ratio at 0 and the height ratio at 1 when the scale factor is
    // formed.
    float match;
    // Screen size divided by the scale factor, in canvas units.
    Vector2 expectedCanvasSize;
};

void PrintTo(const CanvasCase& c, std::ostream* out) { *out << c.label; }

// The ratios compare the screen with the 1080 by 1920 reference. A 1440 wide screen matched by
// width scales by 4/3, so the height becomes 1920 / (4/3) = 1440. Halfway blending is geometric:
// ratios 1 and 1.25 give the square root of 1.25, about 1.118, and 1080 / 1.118 is about 965.98.
const CanvasCase kCanvasCases[] = {
    {"reference", 1080, 1920, 0, {1080, 1920}},
    {"half resolution", 540, 960, 0, {1080, 1920}},
    {"wider match width", 1440, 1920, 0, {1080, 1440}},
    {"wider match height", 1440, 1920, 1, {1440, 1920}},
    {"taller halfway", 1080, 2400, 0.5f, {965.98137f, 2146.62526f}},
};

class UiCanvasFillsView : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(UiCanvasFillsView, FullStretchChildCoversTheCameraView) {
    const CanvasCase& c = GetParam();
    // The screen size differs per row, so the runtime is built here instead of in the fixture, and
    // before the scene that depends on it.
    HeadlessRuntime rt({}, {c.screenWidth, c.screenHeight});
    CanvasScene scene(9.6f, c.match);
    RectTransform& panel = scene.FullStretch("panel");

    // The halfway row lists rounded decimals, so the size is compared to within 0.01 units.
    EXPECT_TRUE(Near(scene.root->rect().size(), c.expectedCanvasSize, 0.01f));
    EXPECT_NEAR(scene.canvas->scaleFactor(), c.screenHeight / c.expectedCanvasSize.y, 1e-4f);
    // The view is 2 * 9.6 high and as wide as the screen's aspect makes it; the canvas sits on z = 0.
    const float halfHeight = 9.6f;
    const float halfWidth = 9.6f * static_cast<float>(c.screenWidth) / static_cast<float>(c.screenHeight);
    Vector3 corners[4];
    panel.GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {-halfWidth, -halfHeight, 0}));
    EXPECT_TRUE(Near(corners[1], {-halfWidth, halfHeight, 0}));
    EXPECT_TRUE(Near(corners[2], {halfWidth, halfHeight, 0}));
    EXPECT_TRUE(Near(corners[3], {halfWidth, -halfHeight, 0}));
    // World units per canvas unit: the view's full height of 2 * 9.6 shared among the canvas's
    // height. The 1920 high canvas gives a scale of 0.01.
    EXPECT_NEAR(scene.root->lossyScale().x, 19.2f / c.expectedCanvasSize.y, 1e-6f);
}

// These labels contain nothing but letters and spaces, so replacing the spaces is enough to form
// valid test names.
INSTANTIATE_TEST_SUITE_P(Ui, UiCanvasFillsView, ::testing::ValuesIn(kCanvasCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

class UiCanvas : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

TEST_F(UiCanvas, FacesAMovedAndTurnedCamera) {
    CanvasScene scene(5);
    Transform& view = scene.camera->transform();
    view.SetPosition({2, -3, -10});
    view.SetEulerAngles({0, 0, 90});
    // No frame runs in this test, so the canvas is told to place itself for the moved camera
    // before the corners are read.
    scene.canvas->ForceUpdate();
    RectTransform& panel = scene.FullStretch("panel");

    // The camera's right is world +y and its up is world -x; the view is 2 * 5 high, 2 * 2.8125 wide.
    Vector3 corners[4];
    panel.GetWorldCorners(corners);
    // The bottom-left corner is half a height down and half a width left in the camera's terms,
    // which is +5 in x and -2.8125 in y. From (2, -3) that gives (7, -5.8125).
    EXPECT_TRUE(Near(corners[0], {7, -5.8125f, 0}));
    EXPECT_TRUE(Near(corners[1], {-3, -5.8125f, 0}));
    EXPECT_TRUE(Near(corners[2], {-3, -0.1875f, 0}));
    EXPECT_TRUE(Near(corners[3], {7, -0.1875f, 0}));
}

TEST_F(UiCanvas, FollowsCameraAndScreenChangesInLateWork) {
    CanvasScene scene;
    RectTransform& panel = scene.FullStretch("panel");
    scene.camera->SetOrthographicSize(4.8f);
    scene.camera->transform().SetPosition({1, 1, -20});
    rt.platform().SetScreenSize({1440, 1920});
    // Three separate changes to the camera and the screen are left for one frame to pick up; no
    // update is forced here.
    rt.Step();

    EXPECT_TRUE(Near(scene.root->rect().size(), {1080, 1440}));
    Vector3 corners[4];
    panel.GetWorldCorners(corners);
    // The 3:4 screen makes the half width 4.8 * 0.75 = 3.6. The canvas stays 10 in front of the
    // camera, which has moved back to z = -20, so it lands on z = -10.
    EXPECT_TRUE(Near(corners[0], {1 - 3.6f, 1 - 4.8f, -10}));
    EXPECT_TRUE(Near(corners[2], {1 + 3.6f, 1 + 4.8f, -10}));
}

TEST_F(UiCanvas, PlaneDistanceAndScalerSettingsApplyAtOnce) {
    CanvasScene scene;
    // The distance is measured along the view from the camera at z = -10, so 30 puts the canvas at
    // z = 20. No step runs in this test, so the setters themselves have to refresh the layout.
    scene.canvas->SetPlaneDistance(30);
    EXPECT_NEAR(scene.root->position().z, 20, 1e-4f);

    scene.scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    // In constant pixel mode the reference resolution has no part: the 1080 by 1920 screen divided
    // by 2 gives 540 by 960 units.
    scene.scaler->SetScaleFactor(2);
    EXPECT_TRUE(Near(scene.root->rect().size(), {540, 960}));
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), 2);

    // A disabled scaler hands the canvas back a factor of 1, so units equal screen pixels again
    // and the factor of 2 set above no longer counts.
    scene.scaler->SetEnabled(false);
    EXPECT_TRUE(Near(scene.root->rect().size(), {1080, 1920}));
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), 1);
}

TEST_F(UiCanvas, RefusesBadScalerAndCanvasSettings) {
    CanvasScene scene;
    LogCapture log;
    // One zero component is enough to refuse the whole pair; the valid 1920 is not taken over by
    // itself.
    scene.scaler->SetReferenceResolution({0, 1920});
    scene.scaler->SetScaleFactor(-1);
    scene.canvas->SetReferencePixelsPerUnit(0);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(Near(scene.scaler->referenceResolution(), {1080, 1920}));
    EXPECT_FLOAT_EQ(scene.scaler->scaleFactor(), 1);
    EXPECT_FLOAT_EQ(scene.canvas->referencePixelsPerUnit(), 100);
    // The match value is clamped into 0 to 1 instead of being refused, so 3 becomes 1.
    scene.scaler->SetMatchWidthOrHeight(3);
    EXPECT_FLOAT_EQ(scene.scaler->matchWidthOrHeight(), 1);
}

TEST_F(UiCanvas, NestedCanvasesFindTheirRootAndGraphicsTheirCanvas) {
    CanvasScene scene;
    RectTransform& popup = scene.FullStretch("popup");
    // No camera is assigned to this canvas; the event camera checked below has to come from its
    // root.
    Canvas& nested = popup.gameObject().AddComponent<Canvas>();
    RectTransform& label = UI::CreateRect("label", &popup);
    Text& text = label.gameObject().AddComponent<Text>();

    EXPECT_TRUE(scene.canvas->isRootCanvas());
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), scene.canvas);
    // A graphic belongs to the nearest canvas above it, not to the root of the chain.
    EXPECT_EQ(text.canvas(), &nested);
    EXPECT_EQ(nested.eventCamera(), scene.camera);
    EXPECT_TRUE(Near(popup.rect().size(), {1080, 1920}));  // the root places a nested canvas like any rect

    GameObject& loose = GameObject::Create("loose");
    // With no canvas among its ancestors a graphic reports null, so callers have to handle that
    // result.
    EXPECT_EQ(loose.AddComponent<Image>().canvas(), nullptr);
}

TEST_F(UiCanvas, OverlayCanvasUsesScreenPixelsAsWorldUnits) {
    rt.platform().SetScreenSize({1440, 1920});
    GameObject& canvasObject = GameObject::Create("Overlay");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // Its settings are left at their defaults. The expected size shows a match by width: 1440 /
    // 1080 = 4/3, and 1920 / (4/3) = 1440.
    canvasObject.AddComponent<CanvasScaler>();
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    RectTransform& panel = UI::CreateRect("panel", &canvas.rectTransform());
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});

    EXPECT_TRUE(Near(canvas.rectTransform().rect().size(), {1080, 1440}));
    Vector3 corners[4];
    panel.GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {0, 0, 0}));
    // The world corners are in pixels although the rect measures 1080 by 1440 units, so the
    // canvas's scale must carry the factor of 4/3.
    EXPECT_TRUE(Near(corners[2], {1440, 1920, 0}));
    EXPECT_EQ(canvas.eventCamera(), nullptr);
    Vector2 local;
    // An overlay has no camera, so null is passed and the screen point is used as the world point.
    // The lower-right pixel (1440, 0) maps to half the canvas size, (540, -720), from the centre.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {1440, 0}, nullptr, local));
    EXPECT_TRUE(Near(local, {540, -720}));
}

TEST_F(UiCanvas, WorldSpaceCanvasLeavesItsRectAlone) {
    GameObject& canvasObject = GameObject::Create("Sign");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
    RectTransform& rect = canvas.rectTransform();
    rect.SetSizeDelta({300, 50});
    rect.SetPosition({4, 5, 6});
    // A step gives the canvas's frame work the chance to overwrite the rect; in world space the
    // size and position set above have to survive it.
    rt.Step();
    EXPECT_TRUE(Near(rect.rect().size(), {300, 50}));
    EXPECT_TRUE(Near(rect.position(), {4, 5, 6}));
}

// ---------------------------------------------------------------- screen conversions

class UiConversion : public ::testing::Test {
protected:
    // Declared before the scene because members are built in declaration order and destroyed in
    // reverse, so the runtime exists for the scene's whole life.
    HeadlessRuntime rt;
    CanvasScene scene;

    // Adds a rect in the middle of the canvas. The canvas has one unit per pixel here, so the
    // default box covers screen x from 440 to 640 and y from 910 to 1010.
    RectTransform& Box(const char* name, Vector2 size = {200, 100}) {
        RectTransform& rect = UI::CreateRect(name, scene.root);
        rect.SetSizeDelta(size);
        return rect;
    }

    bool Contains(const RectTransform& rect, Vector2 screen) {
        return RectTransformUtility::RectangleContainsScreenPoint(rect, screen, scene.camera);
    }
};

TEST_F(UiConversion, ScreenPointsMapToCanvasUnits) {
    Vector2 local;
    // The canvas's origin is its centre, so the screen's corner (0, 0) becomes minus half the
    // size.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*scene.root, {0, 0}, scene.camera, local));
    EXPECT_TRUE(Near(local, {-540, -960}));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*scene.root, {1080, 1920}, scene.camera,
                                                                         local));
    EXPECT_TRUE(Near(local, {540, 960}));

    RectTransform& box = Box("box");
    box.SetAnchoredPosition({100, -200});
    // The box's pivot lies at the screen point (540 + 100, 960 - 200) = (640, 760), so (650, 770)
    // is 10 units right of it and 10 above.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {650, 770}, scene.camera, local));
    EXPECT_TRUE(Near(local, {10, 10}));
    Vector3 world;
    // The conversion works on the plane the rect lies in. This point is above the box's own area
    // and still succeeds, so success alone does not mean the rect was hit.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(box, {540, 960}, scene.camera, world));
    EXPECT_TRUE(Near(world, {0, 0, 0}));
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(scene.camera, box.position()), {640, 760}));
}

TEST_F(UiConversion, ContainmentIncludesLowerLeftEdgesOnly) {
    // An overlay canvas at one canvas unit per pixel keeps the edges exact.
    scene.canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    // The box spans 440 to 640 by 910 to 1010. Points on the lower and left edges count and those
    // on the upper and right ones do not, so two boxes sharing an edge do not both claim a point
    // on it.
    RectTransform& box = Box("box");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {540, 960}, nullptr));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {440, 910}, nullptr));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {639.5f, 1009.5f}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {640, 960}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {540, 1010}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {439.5f, 960}, nullptr));
    // Well inside and outside, the same holds through the camera.
    scene.canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    // One pixel away from the edge on either side, since rounding in the camera conversion may
    // shift a point that lies exactly on it.
    EXPECT_TRUE(Contains(box, {441, 911}));
    EXPECT_FALSE(Contains(box, {641, 960}));
}

TEST_F(UiConversion, TurnedScaledAndEdgeOnRects) {
    RectTransform& turned = Box("turned");
    turned.SetLocalEulerAngles({0, 60, 0});  // seen from the camera it is half as wide
    // The half width of 100 is seen as 100 * cos 60 = 50 pixels, so 45 is inside and 55 outside.
    EXPECT_TRUE(Contains(turned, {540 + 45, 960}));
    EXPECT_FALSE(Contains(turned, {540 + 55, 960}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(turned, {540 + 45, 960}, scene.camera, local));
    // Local coordinates are measured along the turned rect: 45 pixels on screen are 45 / 0.5 = 90
    // units on its surface.
    EXPECT_TRUE(Near(local, {90, 0}));

    RectTransform& scaled = Box("scaled");
    // A zero z scale makes the full matrix impossible to invert, so the conversion has to manage
    // with the rect's own plane axes. The half width is 200, which puts 150 inside and 210
    // outside.
    scaled.SetLocalScale({2, 2, 0});  // a flat scale keeps the plane
    EXPECT_TRUE(Contains(scaled, {540 + 150, 960}));
    EXPECT_FALSE(Contains(scaled, {540 + 210, 960}));

    RectTransform& mirrored = Box("mirrored");
    mirrored.SetPivot({0, 0.5f});
    mirrored.SetLocalScale({-1, 1, 1});  // extends to the left of its pivot
    // Mirroring about the left-edge pivot puts the 200 units on the left, so the box covers 340 to
    // 540 on screen and the containment test must accept a negative scale.
    EXPECT_TRUE(Contains(mirrored, {540 - 150, 960}));
    EXPECT_FALSE(Contains(mirrored, {540 + 50, 960}));

    RectTransform& edgeOn = Box("edge-on");
    edgeOn.SetLocalEulerAngles({0, 90, 0});
    // The view ray runs parallel to the plane and has no single meeting point, so the conversion
    // returns false; the result variable is not read afterwards.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(edgeOn, {540, 960}, scene.camera, local));
}

TEST_F(UiConversion, RectsBehindTheCameraAreNotHit) {
    RectTransform& box = Box("box");
    // The camera stands at z = -10 and looks along +z, so -15 is behind it. The plane still
    // crosses the ray's line there, but at a negative distance, which has to be refused.
    box.SetPosition({0, 0, -15});
    Vector3 world;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(box, {540, 960}, scene.camera, world));
    box.SetPosition({0, 0, -5});
    EXPECT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(box, {540, 960}, scene.camera, world));
    EXPECT_TRUE(Near(world, {0, 0, -5}));
}

TEST_F(UiConversion, ACameraOnPartOfTheScreenMapsItsOwnViewport) {
    // The camera draws into the right half of the screen, 540 to 1080 in x, so conversions have to
    // include the viewport's offset as well as its size.
    scene.camera->SetRect({0.5f, 0, 0.5f, 1});
    scene.canvas->ForceUpdate();
    RectTransform& panel = scene.FullStretch("panel");
    Vector3 corners[4];
    panel.GetWorldCorners(corners);
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(scene.camera, corners[0]), {540, 0}));
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(scene.camera, corners[2]), {1080, 1920}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {600, 100}, scene.camera));
    // The point x = 500 is on the screen but left of the camera's viewport, and so outside a panel
    // that fills that viewport.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {500, 100}, scene.camera));
}

TEST_F(UiConversion, RectMaskClipsTheScreenPointsOfItsSubtree) {
    RectTransform& viewport = Box("viewport", {200, 200});
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& item = UI::CreateRect("item", &viewport);
    item.SetSizeDelta({400, 50});
    // The mask reaches 100 pixels from the centre and the item 200, so 50 is visible and 150 is
    // clipped although the item extends there.
    EXPECT_TRUE(RectMask2D::IsVisibleAt(item.gameObject(), {540 + 50, 960}, scene.camera));
    EXPECT_FALSE(RectMask2D::IsVisibleAt(item.gameObject(), {540 + 150, 960}, scene.camera));
    // Plain containment does not consult masks, so code that needs the clipped answer has to ask
    // the mask as well.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(item, {540 + 150, 960}, scene.camera));
    viewport.GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_TRUE(RectMask2D::IsVisibleAt(item.gameObject(), {540 + 150, 960}, scene.camera));
}

// ---------------------------------------------------------------- canvas groups

struct GroupSpec {
    // False means that no group component is added to the object, which differs from a group with
    // default values or a disabled one.
    bool present = false;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

struct GroupCase {
    const char* label;
    GroupSpec root;
    GroupSpec middle;
    GroupSpec leaf;
    CanvasGroup::State expected;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.label; }

// Marks the group as present, so an empty pair of braces in the table stands for an object without
// one.
constexpr GroupSpec Group(float alpha, bool interactable = true, bool blocks = true, bool ignoreParents = false,
                          bool enabled = true) {
    // Filled by position, so the order has to match the fields of GroupSpec. Swapping two of the
    // flags would still compile.
    return {true, alpha, interactable, blocks, ignoreParents, enabled};
}

const GroupCase kGroupCases[] = {
    {"no groups", {}, {}, {}, {1, true, true}},
    {"alphas multiply", Group(0.5f), Group(0.5f), Group(0.8f), {0.2f, true, true}},
    {"any false flag wins", Group(1, false), {}, Group(1, true, false), {1, false, false}},
    {"ignore parents stops the chain",
     Group(0.1f, false, false),
     Group(0.5f, true, true, true),
     {},
     {0.5f, true, true}},
    {"ignore parents on the leaf", Group(0.5f, false), Group(0.5f), Group(0.3f, true, true, true), {0.3f, true, true}},
    {"disabled group has no say", Group(0.5f), Group(0, false, false, true, false), {}, {0.5f, true, true}},
};

class UiCanvasGroupInheritance : public ::testing::TestWithParam<GroupCase> {
protected:
    HeadlessRuntime rt;
};

TEST_P(UiCanvasGroupInheritance, EffectiveStateCombinesTheChain) {
    const GroupCase& c = GetParam();
    RectTransform& root = UI::CreateRect("root");
    RectTransform& middle = UI::CreateRect("middle", &root);
    RectTransform& leaf = UI::CreateRect("leaf", &middle);
    // The three pairs have the same type, which a loop over a braced list needs. Each pair copies
    // its setup and holds a pointer to the rect.
    for (auto [rect, setup] : {std::pair{&root, c.root}, std::pair{&middle, c.middle}, std::pair{&leaf, c.leaf}}) {
        if (!setup.present) continue;
        CanvasGroup& group = rect->gameObject().AddComponent<CanvasGroup>();
        group.SetAlpha(setup.alpha);
        group.SetInteractable(setup.interactable);
        group.SetBlocksRaycasts(setup.blocksRaycasts);
        group.SetIgnoreParentGroups(setup.ignoreParentGroups);
        group.SetEnabled(setup.enabled);
    }
    const CanvasGroup::State state = CanvasGroup::EffectiveState(leaf.gameObject());
    EXPECT_NEAR(state.alpha, c.expected.alpha, 1e-6f);
    EXPECT_EQ(state.interactable, c.expected.interactable);
    EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);
    // The alpha shortcut has to agree with the full state for the same chain.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf.gameObject()), c.expected.alpha, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiCanvasGroupInheritance, ::testing::ValuesIn(kGroupCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

TEST(UiCanvasGroup, AlphaIsClampedAndNotANumberRefused) {
    HeadlessRuntime rt;
    CanvasGroup& group = UI::CreateRect("panel").gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    group.SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    // A value between the limits, so that keeping it can be told apart from clamping to 0 or 1.
    group.SetAlpha(0.25f);
    LogCapture log;
    // A NaN fails ordered comparisons, so clamping cannot be relied on to catch it. It is refused
    // with one error and the old value stays.
    group.SetAlpha(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// ---------------------------------------------------------------- graphics

class UiImage : public ::testing::Test {
protected:
    HeadlessRuntime rt;
    // Initialised after the runtime above it, which has to exist before the object is created. The
    // image is not under a canvas unless a test moves it there.
    Image& image = UI::CreateRect("image").gameObject().AddComponent<Image>();
};

TEST_F(UiImage, FillAmountIsClamped) {
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}};
    for (auto [input, expected] : cases) {
        image.SetFillAmount(input);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << "input " << input;
    }
    LogCapture log;
    // The last row left the amount at 1, so a refused NaN has to read back as 1.
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(UiImage, FillOriginMustExistForTheMethod) {
    image.SetType(Image::Type::Filled);
    // This method has four origins, 0 to 3, which makes 3 the highest accepted value and 4 the
    // first refused one.
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(3);
    EXPECT_EQ(image.fillOrigin(), 3);
    {
        LogCapture log;
        image.SetFillOrigin(4);
        image.SetFillOrigin(-1);
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_EQ(image.fillOrigin(), 3);
    }
    image.SetFillMethod(Image::FillMethod::Horizontal);  // only left and right
    // Origin 3 does not exist for the horizontal method, so changing the method resets it to 0 and
    // no invalid pair remains.
    EXPECT_EQ(image.fillOrigin(), 0);
    image.SetFillOrigin(1);
    image.SetFillMethod(Image::FillMethod::Radial90);
    // Origin 1 is valid for both methods, so the change of method keeps it.
    EXPECT_EQ(image.fillOrigin(), 1);
}

TEST_F(UiImage, WithoutASpriteThereIsNoNativeSize) {
    RectTransform& rect = image.rectTransform();
    rect.SetSizeDelta({30, 40});
    EXPECT_EQ(image.activeSprite(), nullptr);
    EXPECT_TRUE(Near(image.nativeSize(), {0, 0}));
    // With a native size of zero this leaves the rect as it is; applying the zero would collapse
    // it.
    image.SetNativeSize();
    EXPECT_TRUE(Near(rect.rect().size(), {30, 40}));
}

TEST_F(UiImage, NativeSizeCountsSpritePixelsInReferencePixels) {
    CanvasScene scene;
    // The native size depends on the reference pixels of the image's canvas, so the image has to
    // sit under one.
    image.rectTransform().SetParent(scene.root, false);
    RectTransform& rect = image.rectTransform();
    rect.SetAnchors({0, 0}, {1, 0});  // stretched across: the anchors stay
    Texture2D atlas("atlas", 512, 512);
    // Held by a pointer so that it can be freed in mid-test while the image still refers to it.
    auto icon = std::make_unique<Sprite>("icon", &atlas, Rect{0, 0, 256, 128}, Vector2(0.5f, 0.5f), 200.0f);
    Sprite pressed("pressed", &atlas, {256, 0, 100, 50}, {0.5f, 0.5f}, 100);

    image.SetSprite(icon.get());
    image.SetNativeSize();
    // Pixels divided by the sprite's own density and multiplied by the canvas's reference: 256 /
    // 200 * 100 = 128 and 128 / 200 * 100 = 64. The width is reached with the anchors still
    // stretched, so the size delta must absorb the 1080 wide parent.
    EXPECT_TRUE(Near(rect.rect().size(), {128, 64}));
    EXPECT_TRUE(Near(rect.anchorMax(), {1, 0}));

    scene.canvas->SetReferencePixelsPerUnit(50);
    // Halving the reference halves the result. The native size is worked out on request and does
    // not resize the rect by itself.
    EXPECT_TRUE(Near(image.nativeSize(), {64, 32}));

    // The override takes precedence without replacing the assigned sprite, which returns once the
    // override is null. Its size is 100 / 100 * 50 = 50 by 25.
    image.SetOverrideSprite(&pressed);
    EXPECT_EQ(image.activeSprite(), &pressed);
    EXPECT_TRUE(Near(image.nativeSize(), {50, 25}));
    image.SetOverrideSprite(nullptr);
    EXPECT_EQ(image.activeSprite(), icon.get());

    icon.reset();  // a freed sprite reads as none
    EXPECT_EQ(image.sprite(), nullptr);
    EXPECT_TRUE(Near(image.nativeSize(), {0, 0}));
}

TEST_F(UiImage, TexturesAndMaterialsReadNullOnceFreed) {
    RawImage& raw = UI::CreateRect("photo").gameObject().AddComponent<RawImage>();
    auto photo = std::make_unique<Texture2D>("photo", 4, 4);
    auto glow = std::make_unique<Material>("UI/Glow");
    // The image does not own the texture or the material. It has to notice when they are freed and
    // answer null instead of a dangling pointer.
    raw.SetTexture(photo.get());
    raw.SetMaterial(glow.get());
    EXPECT_EQ(raw.texture(), photo.get());
    EXPECT_EQ(raw.material(), glow.get());
    EXPECT_EQ(raw.uvRect(), (Rect{0, 0, 1, 1}));
    photo.reset();
    glow.reset();
    EXPECT_EQ(raw.texture(), nullptr);
    EXPECT_EQ(raw.material(), nullptr);
}

TEST(UiTextMesh, CopiesTheSortingOfTheRendererItLabels) {
    HeadlessRuntime rt;
    GameObject& prop = GameObject::Create("lamp");
    SpriteRenderer& renderer = prop.AddComponent<SpriteRenderer>();
    renderer.SetSortingLayerName("Props");
    renderer.SetSortingLayerID(3);
    renderer.SetSortingOrder(12);
    TextMesh& label = GameObject::Create("label", &prop.transform()).AddComponent<TextMesh>();
    // The second argument is added to the renderer's order, 12 + 1 = 13, which puts the label one
    // step above what it labels. The layer's name and id are copied unchanged.
    label.CopySortingFrom(renderer, 1);
    EXPECT_EQ(label.sortingLayerName(), "Props");
    EXPECT_EQ(label.sortingLayerID(), 3);
    EXPECT_EQ(label.sortingOrder(), 13);
    EXPECT_EQ(dynamic_cast<RectTransform*>(&label.transform()), nullptr);  // world text, no rect
}

TEST(UiGraphic, UiComponentsBringTheirRectTransform) {
    HeadlessRuntime rt;
    GameObject& plain = GameObject::Create("plain");
    plain.transform().SetLocalPosition({1, 2, 3});
    Text& text = plain.AddComponent<Text>();
    // Fetched after the component was added, because adding it replaces the plain transform and
    // would leave an earlier reference pointing at the old one.
    auto* rect = dynamic_cast<RectTransform*>(&plain.transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(&text.rectTransform(), rect);
    EXPECT_TRUE(Near(rect->localPosition(), {1, 2, 3}));

    GameObject& sleeping = GameObject::Create("sleeping");
    sleeping.SetActive(false);
    Image& image = sleeping.AddComponent<Image>();
    // On an inactive object the swap is put off, so the plain transform is still in place here.
    EXPECT_EQ(dynamic_cast<RectTransform*>(&sleeping.transform()), nullptr);
    // Asking for the rect performs the delayed swap. References to the object's transform taken
    // before this call no longer refer to the current one.
    RectTransform& added = image.rectTransform();
    EXPECT_EQ(&added, dynamic_cast<RectTransform*>(&sleeping.transform()));
    EXPECT_TRUE(image.raycastTarget());
    EXPECT_EQ(image.color(), Color::white());
}

// ---------------------------------------------------------------- button

struct PressCase {
    const char* label;
    bool interactable;
    bool groupInteractable;
    // When true, the button gets a group of its own that is interactable and shuts out the panel's
    // group.
    bool ignoreParentGroups;
    bool active;
    bool enabled;
    bool expectPressed;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.label; }

// The rows after the plain one change one condition that blocks the press, apart from the row in
// which the button's own group cancels the effect of its parent's.
const PressCase kPressCases[] = {
    {"plain", true, true, false, true, true, true},
    {"not interactable", false, true, false, true, true, false},
    {"group not interactable", true, false, false, true, true, false},
    {"own group ignores the parent group", true, false, true, true, true, true},
    {"inactive", true, true, false, false, true, false},
    {"disabled", true, true, false, true, false, false},
};

class UiButtonPress : public ::testing::TestWithParam<PressCase> {
protected:
    HeadlessRuntime rt;
};

TEST_P(UiButtonPress, PressRespectsInteractableAndCanvasGroups) {
    const PressCase& c = GetParam();
    RectTransform& panel = UI::CreateRect("panel");
    CanvasGroup& panelGroup = panel.gameObject().AddComponent<CanvasGroup>();
    panelGroup.SetInteractable(c.groupInteractable);
    RectTransform& buttonRect = UI::CreateRect("button", &panel);
    if (c.ignoreParentGroups) buttonRect.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    Button& button = buttonRect.gameObject().AddComponent<Button>();
    int clicks = 0;
    // The listener has no owner to remove it and captures a local by reference, so the counter has
    // to outlive the last press.
    button.onClick.AddListenerUnowned([&] { ++clicks; });
    button.SetInteractable(c.interactable);
    button.SetEnabled(c.enabled);
    buttonRect.gameObject().SetActive(c.active);

    // Being interactable depends on the button's flag and the groups. Inactive or disabled buttons
    // still report true here, and it is the press that refuses them.
    EXPECT_EQ(button.IsInteractable(), c.interactable && (c.groupInteractable || c.ignoreParentGroups));
    EXPECT_EQ(button.Press(), c.expectPressed);
    // The click count is checked next to the return value, so a press that reports failure but
    // still calls its listeners would be caught.
    EXPECT_EQ(clicks, c.expectPressed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiButtonPress, ::testing::ValuesIn(kPressCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

TEST(UiButton, ListenersBoundToAnOwnerDieWithIt) {
    HeadlessRuntime rt;
    Button& button = UI::CreateRect("button").gameObject().AddComponent<Button>();
    GameObject& owner = GameObject::Create("owner");
    int clicks = 0;
    // The listener is tied to the owner's lifetime, not to the button's, so the button can outlive
    // the object that listens to it.
    button.onClick.AddListener(owner, [&] { ++clicks; });
    button.Press();
    GameObject::Destroy(&owner);
    // The frame is run before the second press so that the destruction has taken effect. The count
    // of 1 then shows that the first press reached the listener and the second did not.
    rt.Step();
    button.Press();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
