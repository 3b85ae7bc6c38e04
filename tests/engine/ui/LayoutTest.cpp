/*
 * Checks where layout groups place their children and how a content size fitter sizes a group to
 * them, by building small rect trees in a headless runtime and comparing the results with numbers
 * worked out by hand. A test creates a parent, adds the group and sized children, then lets the
 * layout run through a frame step or a forced rebuild before it reads positions back. Positions
 * are relative to the parent's pivot with y pointing up, so the first child of a column has the
 * largest y. Later tests change inputs between frames, so their numbers depend on the steps before
 * them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::CanvasScene;
using uitest::Near;

namespace {

// With the default centre pivot, the position a test reads back is the child's centre. With pivot
// (0, 0) it is the lower left corner, and the expected numbers shift by half the size.
RectTransform& Child(RectTransform& parent, const char* name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform& rect = UI::CreateRect(name, &parent);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    return rect;
}

// Local position is measured from the parent's pivot whatever the child's anchors are, so the same
// arithmetic holds for a child whose anchors were changed. The z part is dropped.
Vector2 Local(const RectTransform& rect) { return Vector2(rect.localPosition()); }

// ---------------------------------------------------------------- column alignment

struct AlignmentCase {
    // Printed on failure and also turned into the test's name, so two cases must not share a
    // label.
    const char* label;
    TextAnchor alignment;
    // Expected centres of A, B and D. For upper left, A is at x = -140 + 50 = -90 and y = 220 - 25
    // = 195; B starts 5 below A's bottom edge, so its y is 220 - 50 - 5 - 30 = 135.
    Vector2 a;
    Vector2 b;
    Vector2 d;
};

// googletest finds this overload through the parameter's namespace and prints the label instead of
// the raw bytes of the struct.
void PrintTo(const AlignmentCase& c, std::ostream* out) { *out << c.label; }

// A 300 x 500 column with padding left 10, right 20, top 30, bottom 40 and spacing 5: the inner
// rect runs from (-140, -210) to (130, 220). Children A 100 x 50, B 80 x 60, (C inactive), D 120 x 40.
const AlignmentCase kAlignmentCases[] = {
    {"upper left", TextAnchor::UpperLeft, {-90, 195}, {-100, 135}, {-80, 80}},
    {"middle center", TextAnchor::MiddleCenter, {-5, 60}, {-5, 0}, {-5, -55}},
    {"lower right", TextAnchor::LowerRight, {80, -75}, {90, -135}, {70, -190}},
};

class UiLayoutColumn : public ::testing::TestWithParam<AlignmentCase> {
protected:
    HeadlessRuntime rt;
};

// The block of active children is 50 + 5 + 60 + 5 + 40 = 160 high, and the alignment places it as
// a whole. For lower right its top is at -210 + 160 = -50, which puts A's centre at y = -75 and x
// = 130 - 50 = 80.
TEST_P(UiLayoutColumn, ArrangesActiveChildrenInSiblingOrder) {
    const AlignmentCase& c = GetParam();
    RectTransform& column = UI::CreateRect("column");
    column.SetSizeDelta({300, 500});
    VerticalLayoutGroup& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. Four different values make a mix-up of two sides show
    // in the results.
    layout.SetPadding({10, 20, 30, 40});
    layout.SetSpacing(5);
    layout.SetChildAlignment(c.alignment);
    RectTransform& a = Child(column, "A", {100, 50});
    RectTransform& b = Child(column, "B", {80, 60});
    // At 500 x 500 this child would push the others far off if it were counted, and its odd
    // position (1, 2) shows whether the layout wrote to it.
    RectTransform& hidden = Child(column, "C", {500, 500});
    hidden.SetAnchoredPosition({1, 2});
    hidden.gameObject().SetActive(false);
    RectTransform& d = Child(column, "D", {120, 40});

    rt.Step();

    EXPECT_TRUE(Near(Local(a), c.a));
    EXPECT_TRUE(Near(Local(b), c.b));
    EXPECT_TRUE(Near(Local(d), c.d));
    EXPECT_TRUE(Near(hidden.anchoredPosition(), {1, 2}));  // inactive children are left alone
    EXPECT_TRUE(Near(b.rect().size(), {80, 60}));          // sizes are not controlled
}

// googletest accepts only letters, digits and underscores in a generated name, so the spaces of
// the label are replaced.
INSTANTIATE_TEST_SUITE_P(Ui, UiLayoutColumn, ::testing::ValuesIn(kAlignmentCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

class UiLayout : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

// The row spans x from -200 to 200. A's centre is at -200 + 25 = -175; B's left edge is at -200 +
// 50 + 10 = -140, which is also its position because its pivot is the lower left corner; C's
// centre is at -140 + 60 + 10 + 35 = -35.
TEST_F(UiLayout, RowReversedAndPivotsRespected) {
    RectTransform& row = UI::CreateRect("row");
    row.SetSizeDelta({400, 100});
    HorizontalLayoutGroup& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    RectTransform& a = Child(row, "A", {50, 20});
    RectTransform& b = Child(row, "B", {60, 30}, {0, 0});
    RectTransform& c = Child(row, "C", {70, 40});

    // Lays out at once, without a frame, so the positions can be read on the next line.
    layout.ForceRebuild();
    EXPECT_TRUE(Near(Local(a), {-175, 0}));
    EXPECT_TRUE(Near(Local(b), {-140, -15}));
    EXPECT_TRUE(Near(Local(c), {-35, 0}));

    // No forced rebuild here: the setter itself has to cause the new layout in the next frame. The
    // order becomes C, B, A, still packed from the left edge.
    layout.SetReverseArrangement(true);
    rt.Step();
    EXPECT_TRUE(Near(Local(c), {-165, 0}));
    EXPECT_TRUE(Near(Local(b), {-120, -15}));
    EXPECT_TRUE(Near(Local(a), {-25, 0}));
}

// With both sizes controlled, the children's own 20 x 20 no longer counts. They fill the padded
// width of 280 and split the padded height of 480, less two gaps of 10, into three equal parts.
TEST_F(UiLayout, ControlledChildrenShareTheSpace) {
    RectTransform& column = UI::CreateRect("column");
    column.SetSizeDelta({300, 500});
    VerticalLayoutGroup& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 10, 10});
    layout.SetSpacing(10);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    std::vector<RectTransform*> children;
    for (const char* name : {"A", "B", "C"}) children.push_back(&Child(column, name, {20, 20}));
    // B is stretched across the column's width while A and C are not. The layout must still give
    // it the same size and place, which means allowing for the anchors when it writes the size.
    children[1]->SetAnchors({0, 0}, {1, 0});

    layout.ForceRebuild();

    const float height = (480.0f - 20) / 3;
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(Near(children[i]->rect().size(), {280, height})) << "child " << i;
        // The inner top edge is at 250 - 10 = 240. A centre lies half a height below the top of
        // its slot, and slots follow each other at a distance of height + 10.
        EXPECT_TRUE(Near(Local(*children[i]), {0, 240 - height / 2 - static_cast<float>(i) * (height + 10)}));
    }
    EXPECT_TRUE(Near(children[1]->anchorMax(), {1, 0}));  // anchors are kept
}

// The steps build on one another. With the column's top at 200 and A 100 high, B's centre starts
// at 200 - 100 - 50 = 50, and the later numbers follow from the same sum with the changed input.
TEST_F(UiLayout, RebuildsWhenItsInputsChangeAndKeepsHandMovesOtherwise) {
    RectTransform& column = UI::CreateRect("column");
    column.SetSizeDelta({200, 400});
    VerticalLayoutGroup& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& a = Child(column, "A", {200, 100});
    RectTransform& b = Child(column, "B", {200, 100});
    rt.Step();
    ASSERT_TRUE(Near(Local(b), {0, 50}));

    b.SetAnchoredPosition({40, 40});  // a hand move (a tween) stays
    rt.StepFrames(2);
    EXPECT_TRUE(Near(Local(b), {40, 40}));
    // Nothing the group watches has changed, so an explicit request is needed to pull B back into
    // the column.
    layout.SetLayoutDirty();
    rt.Step();
    EXPECT_TRUE(Near(Local(b), {0, 50}));

    a.SetSizeDelta({200, 150});  // a child's size
    rt.Step();
    EXPECT_TRUE(Near(Local(b), {0, 0}));

    a.gameObject().SetActive(false);  // which children are active
    rt.Step();
    EXPECT_TRUE(Near(Local(b), {0, 150}));

    RectTransform& c = Child(column, "C", {200, 100});  // a new child
    // A new child comes last; moving it to the front makes C take the top slot and B the second
    // one.
    c.SetAsFirstSibling();
    rt.Step();
    EXPECT_TRUE(Near(Local(c), {0, 150}));
    EXPECT_TRUE(Near(Local(b), {0, 50}));

    column.SetSizeDelta({200, 600});  // its own size
    rt.Step();
    EXPECT_TRUE(Near(Local(c), {0, 250}));

    layout.SetSpacing(20);  // its settings
    rt.Step();
    EXPECT_TRUE(Near(Local(b), {0, 130}));
}

// The height is the padding of 10 + 20 plus the children and the gaps between them. The pivot on
// the top edge keeps the position at (0, 300) while the height changes.
TEST_F(UiLayout, ContentSizeFitterSizesTheGroupToItsChildren) {
    RectTransform& list = UI::CreateRect("list");
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({10, 10});
    list.SetAnchoredPosition({0, 300});
    VerticalLayoutGroup& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({5, 15, 10, 20});
    layout.SetSpacing(5);
    ContentSizeFitter& fitter = list.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Child(list, "A", {100, 50});
    Child(list, "B", {140, 60});
    RectTransform& later = Child(list, "C", {90, 40});
    later.gameObject().SetActive(false);

    rt.Step();
    // Only the vertical fit is set so far, so the width stays 10 although the group would prefer
    // 160.
    EXPECT_TRUE(Near(list.rect().size(), {10, 10 + 20 + 50 + 60 + 5}));
    EXPECT_TRUE(Near(layout.preferredSize(), {5 + 15 + 140, 145}));
    EXPECT_TRUE(Near(Local(list), {0, 300}));  // grows downwards from its top edge

    later.gameObject().SetActive(true);
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    rt.Step();
    EXPECT_TRUE(Near(list.rect().size(), {160, 190}));
    // The third child adds 5 + 40 to the height. Its x is the left edge -80, plus padding 5, plus
    // half its width 45; its y counts down from the top edge, which is the pivot.
    EXPECT_TRUE(Near(Local(later), {-80 + 5 + 45, -10 - 50 - 5 - 60 - 5 - 20}));
}

// The column's size depends on its rows and theirs on their cells, so sizes must be settled from
// the inside out within one step. A pass in the wrong order would leave the column a frame behind.
TEST_F(UiLayout, NestedLayoutsSettleInOneFrame) {
    RectTransform& column = UI::CreateRect("column");
    column.SetPivot({0.5f, 1});
    column.gameObject().AddComponent<VerticalLayoutGroup>().SetSpacing(10);
    auto& columnFit = column.gameObject().AddComponent<ContentSizeFitter>();
    columnFit.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    columnFit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    for (const char* name : {"row 1", "row 2"}) {
        RectTransform& row = Child(column, name, {0, 0});
        row.gameObject().AddComponent<HorizontalLayoutGroup>();
        auto& rowFit = row.gameObject().AddComponent<ContentSizeFitter>();
        rowFit.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        rowFit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        Child(row, "cell", {40, 30});
        rows.push_back(&row);
    }
    rt.Step();
    // Two rows of 40 x 30 with a gap of 10 give 40 x 70.
    ASSERT_TRUE(Near(column.rect().size(), {40, 70}));

    Child(*rows[0], "tall cell", {60, 80});
    rt.Step();

    EXPECT_TRUE(Near(rows[0]->rect().size(), {100, 80}));
    EXPECT_TRUE(Near(column.rect().size(), {100, 120}));
    // The column is now 100 wide, so its left edge is at -50. The first row is 100 wide and
    // centred at 0; the second keeps its width of 40 and is centred at -30.
    EXPECT_TRUE(Near(Local(*rows[0]), {-50 + 50, -40}));
    EXPECT_TRUE(Near(Local(*rows[1]), {-50 + 20, -80 - 10 - 15}));
}

TEST_F(UiLayout, ACanvasResizeRearrangesInTheSameFrame) {
    // The group is enabled before the canvas, so its own late update runs before the canvas resizes.
    RectTransform& bar = UI::CreateRect("bar");
    HorizontalLayoutGroup& layout = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetChildAlignment(TextAnchor::UpperRight);
    RectTransform& icon = Child(bar, "icon", {100, 100});
    CanvasScene scene;
    bar.SetParent(scene.root, false);
    bar.SetAnchors({0, 0}, {1, 1});
    // Anchors at the canvas corners and no size difference make the bar as large as the canvas, so
    // a canvas resize reaches the group as a change of its own size.
    bar.SetSizeDelta({0, 0});
    rt.Step();
    // On a 1080 x 1920 canvas the upper right corner is at (540, 960), and half the icon is taken
    // off each coordinate.
    ASSERT_TRUE(Near(Local(icon), {490, 910}));

    rt.platform().SetScreenSize({1080, 2400});  // taller: the canvas is 1080 x 2400 at width match
    rt.Step();
    EXPECT_TRUE(Near(Local(icon), {490, 1150}));
}

TEST_F(UiLayout, AFitterWithoutAGroupWarnsOnce) {
    LogCapture log;
    RectTransform& rect = UI::CreateRect("lonely");
    rect.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Three frames show that the warning isn't repeated while the group stays absent. The rect
    // keeps its size.
    rt.StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Near(rect.rect().size(), {100, 100}));

    // Added after the fitter in the same frame, the group is found and no warning is given.
    RectTransform& other = UI::CreateRect("list");
    other.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    other.gameObject().AddComponent<VerticalLayoutGroup>();
    rt.Step();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // A group without children and without padding prefers a height of 0, so this also proves that
    // the fitter used it.
    EXPECT_FLOAT_EQ(other.rect().height, 0);
}

}  // namespace
