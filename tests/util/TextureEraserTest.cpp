/*
 * Checks an eraser that wipes a cover picture away with a round brush, and a stroke that turns
 * pointer moves into points to wipe. The eraser works on its own copy, takes points measured from
 * the picture's centre, sets the alpha under the brush to 0 and counts those pixels against the
 * total. The stroke remembers its last point and the one before it, and fills longer moves in
 * along a quadratic curve. It needs Begin and a first MoveTo before a further move can give any
 * points.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/Texture2D.h"
#include "util/BrushStroke.h"
#include "util/TextureEraser.h"

using engine::Color32;
using engine::PixelArea;
using engine::Texture2D;
using engine::Vector2;

namespace {

// Opaque, with three different channels, so a test can tell that erasing touches the alpha and
// nothing else.
constexpr Color32 kInk{40, 30, 20, 255};

// A covering picture of width x height pixels, opaque except for the columns from `clearFrom` on.
Texture2D Cover(int width, int height, int clearFrom = 1 << 30) {
    // The default clearFrom lies beyond any width used here, which makes the whole picture opaque.
    // Clear pixels keep the ink's colour and differ in alpha alone.
    Texture2D texture("cover", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, x < clearFrom ? kInk : Color32{40, 30, 20, 0});
    return texture;
}

bool Erased(const TextureEraser& eraser, int column, int row) { return eraser.texture().GetPixel(column, row).a == 0; }

}  // namespace

// ---- erasing ----

TEST(TextureEraser, ErasesTheBrushesDiscOnceAndKeepsTheColour) {
    const Texture2D source = Cover(200, 100);
    TextureEraser eraser(source);
    const int first = eraser.EraseAt({0, 0});
    EXPECT_GT(first, 300);  // about pi * 10 * 10
    EXPECT_LT(first, 330);
    EXPECT_EQ(eraser.EraseAt({0, 0}), 0) << "erased pixels are not counted twice";
    EXPECT_FLOAT_EQ(eraser.erased(), static_cast<float>(first));
    EXPECT_FLOAT_EQ(eraser.total(), 20000);
    // Pixel (i, j) of the picture's space is column i + 100, row j + 50.
    EXPECT_TRUE(Erased(eraser, 100, 50));
    EXPECT_TRUE(Erased(eraser, 100 - 10, 50)) << "10 to the left is on the brush's edge";
    EXPECT_FALSE(Erased(eraser, 100 + 10, 50)) << "the brush's square ends 9 to the right";
    // 8 * 8 + 8 * 8 = 128 is more than the squared radius of 100, so this pixel is in the brush's
    // square but not in its disc.
    EXPECT_FALSE(Erased(eraser, 100 - 8, 50 + 8)) << "outside the disc";
    const Color32 kept = eraser.texture().GetPixel(100, 50);
    // The alpha is put back to 255 before comparing, because it is the one channel that erasing
    // changes.
    EXPECT_EQ((Color32{kept.r, kept.g, kept.b, 255}), kInk);
    EXPECT_EQ(source.GetPixel(100, 50), kInk) << "the source picture is left as it was";
}

TEST(TextureEraser, PointsOnOrBeyondTheEdgesEraseNothing) {
    const Texture2D source = Cover(200, 100);
    TextureEraser eraser(source);
    // For 200 x 100 pixels a point counts when x is strictly between -100 and 100 and y strictly
    // between -50 and 50; the first four points lie exactly on those limits.
    for (const Vector2 point : {Vector2(100, 0), Vector2(-100, 0), Vector2(0, 50), Vector2(0, -50), Vector2(300, 0)})
        EXPECT_EQ(eraser.EraseAt(point), 0) << point.x << ", " << point.y;
    EXPECT_GT(eraser.EraseAt({99.5f, 49.5f}), 0) << "just inside the corner";
    // 99.5 + 100 and 49.5 + 50 cut down to column 199 and row 99, the last pixel of the picture.
    EXPECT_TRUE(Erased(eraser, 199, 99));
}

TEST(TextureEraser, OddSizesAndTheLastColumnStayInsideThePicture) {
    const Texture2D source = Cover(21, 15);
    TextureEraser eraser(source, 10);
    // The point is one pixel from the right and top edges, so a brush of 10 reaches well past both
    // and has to be cut to the picture.
    const int erased = eraser.EraseAt({9.5f, 6.5f});
    EXPECT_GT(erased, 0);
    EXPECT_TRUE(Erased(eraser, 20, 14));
    EXPECT_LE(eraser.erased(), eraser.total());
}

TEST(TextureEraser, TransparentPixelsCountInTheTotalButNeverErase) {
    const Texture2D source = Cover(40, 40, 20);  // the right half is clear from the start
    TextureEraser eraser(source, 3);
    // Points two pixels apart with a brush of 3 overlap and leave no gaps. All 800 opaque pixels
    // go, and 800 of 1600 is 50 %, the most this picture can reach.
    for (int y = -19; y < 20; y += 2)
        for (int x = -19; x < 20; x += 2) eraser.EraseAt({static_cast<float>(x), static_cast<float>(y)});
    EXPECT_FLOAT_EQ(eraser.erased(), 800);
    EXPECT_DOUBLE_EQ(eraser.ErasedPercent(), 50);
}

TEST(TextureEraser, PercentIsRoundedToTwoDecimalsHalvesToEven) {
    const Texture2D source = Cover(40, 40);  // 1600 pixels: one pixel is 0.0625 %
    TextureEraser eraser(source, 1);
    EXPECT_EQ(eraser.EraseAt({0.5f, 0.5f}), 1) << "a brush of 1 around a pixel's middle takes that pixel";
    EXPECT_DOUBLE_EQ(eraser.ErasedPercent(), 0.06);
    eraser.EraseAt({5.5f, 5.5f});
    // Two pixels are 0.125 %, an exact tie in binary; rounding halves up would give 0.13.
    EXPECT_DOUBLE_EQ(eraser.ErasedPercent(), 0.12) << "0.125 goes to the even neighbour";
    // Truncation towards zero puts the square of a negative point one column further left: both
    // pixels beside -5.5 are within reach.
    EXPECT_EQ(eraser.EraseAt({-5.5f, 5.5f}), 2);
    // One, one and two pixels make four, and 4 * 0.0625 = 0.25.
    EXPECT_DOUBLE_EQ(eraser.ErasedPercent(), 0.25);
}

TEST(TextureEraser, OnlyTheBrushedBlockCountsAsChanged) {
    const Texture2D source = Cover(1080, 1920);
    TextureEraser eraser(source);
    const uint64_t before = eraser.texture().version();
    eraser.EraseAt({0, 0});
    eraser.EraseAt({30, 0});
    EXPECT_EQ(eraser.texture().version(), before + 2) << "each erase applies";
    // The centre is column 540, row 960. The first brush covers columns 530 to 549 and the second
    // 560 to 579, both on rows 950 to 969. One rectangle around both starts at (530, 950) and
    // measures 50 x 20, with the untouched columns between them included.
    EXPECT_EQ(eraser.texture().ChangedSince(before), (PixelArea{530, 950, 50, 20}));
    EXPECT_EQ(eraser.EraseAt({2000, 0}), 0);
    EXPECT_EQ(eraser.texture().version(), before + 2) << "a point off the picture applies nothing";
}

TEST(TextureEraser, RefusesAPictureWithoutPixelsAndABrushOfNoSize) {
    const Texture2D packed("packed", 16, 16, false);
    // The braces are needed: with round brackets this statement would declare a new variable named
    // packed instead of building an eraser from the picture.
    EXPECT_THROW(TextureEraser{packed}, std::logic_error);
    const Texture2D source = Cover(16, 16);
    EXPECT_THROW(TextureEraser(source, 0), std::invalid_argument);
}

// ---- strokes ----

TEST(BrushStroke, TheFirstMoveAndMovesOfOnePixelOrLessDrawNothing) {
    BrushStroke stroke;
    stroke.Begin({100, 100});
    EXPECT_TRUE(stroke.MoveTo({100, 100}).empty()) << "the first move only becomes the last point";
    EXPECT_TRUE(stroke.MoveTo({101, 100}).empty());
    // Short moves still shift the last point. Measured from (100, 100) this one would be about 1.6
    // pixels and would draw; from (101, 100) it is about 0.7 and does not.
    EXPECT_TRUE(stroke.MoveTo({101.5f, 100.5f}).empty());
    EXPECT_EQ(stroke.MoveTo({104, 100}).size(), 2u) << "2.5 pixels on: one step, both ends";
}

TEST(BrushStroke, LongMovesAreFilledInAlongTheCurveWithAtMostNineInnerPoints) {
    struct Case {
        float move;
        size_t points;
    };
    // The counts fit one step for every 2 pixels, rounded down and at most 10, plus the starting
    // point: 3 gives 1 + 1, 10 gives 5 + 1, 20 gives 10 + 1, and 500 stays at 10 + 1.
    const Case cases[] = {{3, 2}, {10, 6}, {20, 11}, {500, 11}};
    for (const Case& c : cases) {
        BrushStroke stroke;
        stroke.Begin({0, 0});
        stroke.MoveTo({0, 0});
        const std::vector<Vector2> points = stroke.MoveTo({c.move, 0});
        ASSERT_EQ(points.size(), c.points) << c.move;
        EXPECT_EQ(points.front(), Vector2(0, 0));
        EXPECT_EQ(points.back(), Vector2(c.move, 0));
        // Begin and the first move share a place, so the curve is a straight line here; x must
        // rise at every point, with no repeats and no steps back.
        for (size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].x, points[i - 1].x) << c.move;
    }
}

TEST(BrushStroke, TheCurveBendsTowardsThePointBeforeTheLast) {
    BrushStroke stroke;
    stroke.Begin({0, 10});  // the control point
    stroke.MoveTo({0, 0});  // the last point
    const std::vector<Vector2> points = stroke.MoveTo({10, 0});
    ASSERT_EQ(points.size(), 6u);
    // B(0.2) = 0.64 * (0, 0) + 0.32 * (0, 10) + 0.04 * (10, 0)
    EXPECT_NEAR(points[1].x, 0.4f, 1e-5f);
    EXPECT_NEAR(points[1].y, 3.2f, 1e-5f);
    // The next stroke is steered by the point before the end of this one: B(0.8).
    const std::vector<Vector2> next = stroke.MoveTo({10, -10});
    // B(0.8) = 0.04 * (0, 0) + 0.32 * (0, 10) + 0.64 * (10, 0) = (6.4, 3.2). The new run begins at
    // (10, 0), where the last one ended, so strokes join without a gap.
    ASSERT_GE(next.size(), 3u);
    EXPECT_EQ(next.front(), Vector2(10, 0));
}

TEST(BrushStroke, LeavingThePictureBreaksTheStroke) {
    BrushStroke stroke;
    stroke.Begin({0, 0});
    stroke.MoveTo({0, 0});
    stroke.Leave({50, 0});
    EXPECT_FALSE(stroke.drawing());
    EXPECT_TRUE(stroke.MoveTo({60, 0}).empty()) << "coming back starts a new stroke";
    // The new stroke starts from where the pointer came back, not from (50, 0) where it left, so
    // no line is drawn across the gap.
    EXPECT_EQ(stroke.MoveTo({70, 0}).front(), Vector2(60, 0));
    stroke.End();
    // After End, too, a move of 20 pixels gives no points, because there is no last point to draw
    // from.
    EXPECT_TRUE(stroke.MoveTo({90, 0}).empty());
}
