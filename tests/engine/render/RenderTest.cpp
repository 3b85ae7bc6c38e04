/*
 * Checks the data behind drawing, without drawing anything: texture pixels and their change
 * tracking, sprite geometry, materials and the renderers for sprites, lines and trails. A
 * recurring theme is ownership: sprites, materials and renderers only refer to the assets given to
 * them and read null once these are freed, while a renderer owns the material copy it makes for
 * itself. Textures, sprites and materials are tested on their own; renderers live on game objects
 * and need a HeadlessRuntime built before them. The trail tests also depend on exact frame times,
 * since points are kept or dropped by their age.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-5f;

// Compares position and size separately without stopping, so a wrong pivot and a wrong scale can
// be told apart in the output.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << "y";
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << "width";
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << "height";
}

// Drops the values and keeps the list order, so a test can check the order of properties alone.
std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, float>>& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry.first);
    return names;
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
// Half transparent, unlike the other two, so a lost alpha value shows up when colours are
// compared.
constexpr Color32 kBlue{0, 0, 255, 128};

}  // namespace

// ---- Texture2D ----

TEST(Texture, NewTextureIsTransparentAndSized) {
    Texture2D texture("paper", 4, 3);
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_TRUE(texture.isReadable());
    ASSERT_EQ(texture.pixels().size(), 12u);
    for (Color32 pixel : texture.pixels()) EXPECT_EQ(pixel, (Color32{0, 0, 0, 0}));
}

// Zero and negative sizes are refused in the constructor, so a texture that exists has at least
// one pixel.
TEST(Texture, RejectsEmptySize) {
    EXPECT_THROW(Texture2D("none", 0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D("none", 4, -1), std::invalid_argument);
}

// The index of a pixel is y * width + x with row 0 at the bottom: (0, 1) is 4 and (3, 2) is 2 * 4
// + 3 = 11.
TEST(Texture, PixelsAreRowsFromTheBottom) {
    Texture2D texture("paper", 4, 3);
    texture.SetPixel(1, 0, kRed);
    texture.SetPixel(0, 1, kGreen);
    texture.SetPixel(3, 2, kBlue);
    const auto pixels = texture.pixels();
    EXPECT_EQ(pixels[1], kRed);
    EXPECT_EQ(pixels[4], kGreen);
    EXPECT_EQ(pixels[11], kBlue);
    EXPECT_EQ(texture.GetPixel(1, 0), kRed);
    EXPECT_EQ(texture.GetPixel(0, 1), kGreen);
    EXPECT_EQ(texture.GetPixel(3, 2), kBlue);
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 0, 0}));

    // pixels() gives direct access to the stored pixels, so a write at index 5 = 1 * 4 + 1 shows
    // up at (1, 1).
    texture.pixels()[5] = kRed;
    EXPECT_EQ(texture.GetPixel(1, 1), kRed);
}

TEST(Texture, CoordinatesAreClampedToTheEdges) {
    Texture2D texture("paper", 4, 3);
    // Stores its own coordinates in the red and green of each pixel, so a read shows which pixel
    // was really hit.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            texture.SetPixel(x, y, Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});

    struct Case {
        int x, y, expectedX, expectedY;
    };
    const Case cases[] = {{-1, 0, 0, 0}, {-50, 2, 0, 2}, {4, 1, 3, 1},  {100, 100, 3, 2},
                          {2, -1, 2, 0}, {2, 3, 2, 2},   {-1, 3, 0, 2}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "GetPixel(" << c.x << ", " << c.y << ")");
        const Color32 pixel = texture.GetPixel(c.x, c.y);
        EXPECT_EQ(pixel.r, c.expectedX);
        EXPECT_EQ(pixel.g, c.expectedY);
    }

    // Writes clamp just like reads: (-3, 7) goes to (0, 2) and (9, -9) to (3, 0) instead of being
    // dropped.
    texture.SetPixel(-3, 7, kBlue);
    EXPECT_EQ(texture.GetPixel(0, 2), kBlue);
    texture.SetPixel(9, -9, kRed);
    EXPECT_EQ(texture.GetPixel(3, 0), kRed);
}

TEST(Texture, SetPixelsReplacesAllOrThrows) {
    Texture2D texture("paper", 2, 2);
    const std::vector<Color32> colors{kRed, kGreen, kBlue, kRed};
    texture.SetPixels(colors);
    EXPECT_EQ(texture.GetPixel(1, 0), kGreen);
    EXPECT_EQ(texture.GetPixel(0, 1), kBlue);

    // One colour short of the four needed. The size must be checked before the first write, or the
    // pixel at (0, 0) would already be green.
    const std::vector<Color32> tooFew{kGreen, kGreen, kGreen};
    EXPECT_THROW(texture.SetPixels(tooFew), std::invalid_argument);
    EXPECT_EQ(texture.GetPixel(0, 0), kRed);  // nothing half-written
}

TEST(Texture, NonReadableTextureRefusesPixelAccess) {
    // The last argument makes the texture non-readable; its size is still known.
    Texture2D texture("baked", 8, 8, false);
    const Texture2D& constTexture = texture;
    // Has exactly the 8 * 8 colours needed. A wrong count would throw std::invalid_argument, which
    // is itself a std::logic_error and would satisfy the check below for the wrong reason.
    const std::vector<Color32> colors(64, kRed);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_THROW(texture.GetPixel(0, 0), std::logic_error);
    EXPECT_THROW(texture.SetPixel(0, 0, kRed), std::logic_error);
    EXPECT_THROW(texture.pixels(), std::logic_error);
    EXPECT_THROW(constTexture.pixels(), std::logic_error);
    EXPECT_THROW(texture.SetPixels(colors), std::logic_error);
    EXPECT_THROW(Texture2D::CreateWritableCopy(texture), std::logic_error);
}

TEST(Texture, WritableCopyIsIndependent) {
    Texture2D source("cover", 3, 2);
    source.SetPixel(2, 1, kBlue);
    // Raises the source's version to 1, so the copy's version of 0 below shows that it starts its
    // own count.
    source.Apply();

    std::unique_ptr<Texture2D> copy = Texture2D::CreateWritableCopy(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "cover");
    EXPECT_FALSE(copy->id() == source.id());
    EXPECT_TRUE(copy->isReadable());
    EXPECT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->height(), 2);
    EXPECT_EQ(copy->GetPixel(2, 1), kBlue);
    EXPECT_EQ(copy->version(), 0u);

    // Writes are tried in both directions, since shared pixel storage would show in either one.
    copy->SetPixel(2, 1, kRed);
    EXPECT_EQ(source.GetPixel(2, 1), kBlue);
    source.SetPixel(0, 0, kGreen);
    EXPECT_EQ(copy->GetPixel(0, 0), (Color32{0, 0, 0, 0}));
}

// The version counts Apply calls and not changes: writing a pixel leaves it alone, and a second
// Apply with nothing new still raises it.
TEST(Texture, ApplyBumpsVersionAndPixelWritesDoNot) {
    Texture2D texture("paper", 2, 2);
    EXPECT_EQ(texture.version(), 0u);
    texture.SetPixel(0, 0, kRed);
    EXPECT_EQ(texture.version(), 0u);
    texture.Apply();
    texture.Apply();
    EXPECT_EQ(texture.version(), 2u);
}

// The result is the smallest box around all areas applied after the given version. Pixel (10, 20)
// and the area from (30, 5) to (34, 8) span x 10 to 34 and y 5 to 21, hence 24 x 16.
TEST(Texture, ChangedAreaIsWhatTheAppliesSinceAVersionMarked) {
    Texture2D texture("paper", 100, 50);
    texture.SetPixel(10, 20, kRed);
    texture.Apply();
    const uint64_t afterFirst = texture.version();
    texture.EditPixels({30, 5, 4, 3});
    texture.Apply();
    texture.Apply();  // nothing changed in between
    EXPECT_EQ(texture.ChangedSince(0), (PixelArea{10, 5, 24, 16}));
    EXPECT_EQ(texture.ChangedSince(afterFirst), (PixelArea{30, 5, 4, 3}));
    EXPECT_EQ(texture.ChangedSince(texture.version()), PixelArea{}) << "nothing since the current version";
    // The last Apply had no changes to publish, so its step holds an empty area even though the
    // version rose.
    EXPECT_EQ(texture.ChangedSince(texture.version() - 1), PixelArea{});
}

TEST(Texture, ChangedAreaIsClampedAndWholeForBulkWrites) {
    Texture2D texture("paper", 20, 10);
    // Of x -5 to 5 and y 8 to 18 only x 0 to 5 and y 8 to 10 lie inside the texture.
    texture.EditPixels({-5, 8, 10, 10});
    texture.Apply();
    EXPECT_EQ(texture.ChangedSince(0), (PixelArea{0, 8, 5, 2}));
    const uint64_t before = texture.version();
    // Handing out writable pixels hides which of them are changed, so the whole texture counts as
    // changed even for this single write.
    texture.pixels()[3].a = 7;
    texture.Apply();
    EXPECT_EQ(texture.ChangedSince(before), (PixelArea{0, 0, 20, 10}));
    std::vector<Color32> all(200, kGreen);
    texture.SetPixels(all);
    texture.Apply();
    EXPECT_EQ(texture.ChangedSince(texture.version() - 1), (PixelArea{0, 0, 20, 10}));
}

// Only a limited number of past areas is remembered. For an older version the answer has no value,
// which is different from an empty area: a caller must then take everything, not nothing.
TEST(Texture, ChangedAreaOfVersionsLongGoneIsUnknown) {
    Texture2D texture("paper", 8, 8);
    for (int i = 0; i < 100; ++i) {
        texture.SetPixel(i % 8, 0, kRed);
        texture.Apply();
    }
    EXPECT_FALSE(texture.ChangedSince(0).has_value()) << "the whole picture must be taken";
    // The last pass has i = 99, and 99 % 8 = 3 is the column it wrote.
    EXPECT_EQ(texture.ChangedSince(99), (PixelArea{3, 0, 1, 1}));
}

// ---- Sprite ----

TEST(Sprite, LocalBoundsPutThePivotAtTheOrigin) {
    struct Case {
        Rect rect;
        Vector2 pivot;
        float pixelsPerUnit;
        Rect bounds;
    };
    // The size is the rect divided by pixels per unit, and the lower-left corner is minus pivot
    // times size. For 200 x 100 at 100 with pivot (1, 0.25) that is a 2 x 1 quad starting at (-2,
    // -0.25).
    const Case cases[] = {
        {{0, 0, 200, 100}, {0.5f, 0.5f}, 100, {-1, -0.5f, 2, 1}},
        {{0, 0, 200, 100}, {0, 0}, 100, {0, 0, 2, 1}},
        {{0, 0, 200, 100}, {1, 1}, 100, {-2, -1, 2, 1}},
        {{0, 0, 200, 100}, {1, 0.25f}, 100, {-2, -0.25f, 2, 1}},
        {{50, 20, 200, 100}, {0.5f, 0.5f}, 50, {-2, -1, 4, 2}},  // the rect's offset does not move the quad
        {{0, 0, 64, 32}, {0.5f, 0}, 32, {-1, 0, 2, 1}},
    };
    Texture2D atlas("atlas", 256, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pivot " << c.pivot.x << ", " << c.pivot.y << " ppu " << c.pixelsPerUnit);
        Sprite sprite("s", &atlas, c.rect, c.pivot, c.pixelsPerUnit);
        ExpectRectNear(sprite.localBounds(), c.bounds);
        EXPECT_NEAR(sprite.worldSize().x, c.bounds.width, kTolerance);
    }
}

// The rect must lie inside the texture: 40 + 32 = 72 exceeds 64, while 32 + 32 = 64 just touches
// the edge and is allowed. Pixels per unit must be above zero because sizes are divided by it.
TEST(Sprite, RejectsBadGeometry) {
    Texture2D atlas("atlas", 64, 64);
    EXPECT_THROW(Sprite("s", &atlas, {0, 0, 32, 32}, {0.5f, 0.5f}, 0), std::invalid_argument);
    EXPECT_THROW(Sprite("s", &atlas, {0, 0, 32, 32}, {0.5f, 0.5f}, -100), std::invalid_argument);
    EXPECT_THROW(Sprite("s", &atlas, {0, 0, -1, 32}), std::invalid_argument);
    EXPECT_THROW(Sprite("s", &atlas, {40, 0, 32, 32}), std::invalid_argument);
    EXPECT_THROW(Sprite("s", &atlas, {0, -1, 32, 32}), std::invalid_argument);
    EXPECT_NO_THROW(Sprite("s", &atlas, {32, 32, 32, 32}));
    // A placeholder without art has any size.
    EXPECT_NO_THROW(Sprite("placeholder", nullptr, {0, 0, 500, 500}));
}

// The sprite does not keep its texture alive, so code that reads the texture must expect null.
TEST(Sprite, TextureReadsNullOnceFreed) {
    auto texture = std::make_unique<Texture2D>("art", 16, 16);
    Sprite sprite("s", texture.get(), {0, 0, 16, 16});
    EXPECT_EQ(sprite.texture(), texture.get());
    texture.reset();
    EXPECT_EQ(sprite.texture(), nullptr);
}

// ---- SpriteRenderer bounds ----

class SpriteBounds : public ::testing::Test {
protected:
    // The order of these members matters: the sprites take the atlas's address, and the renderer
    // is added to the object declared just above it.
    HeadlessRuntime rt;
    Texture2D atlas{"atlas", 256, 256};
    // 2 x 1 units with its pivot at the lower-left corner.
    Sprite cornerSprite{"corner", &atlas, {0, 0, 200, 100}, {0, 0}, 100};
    Sprite centreSprite{"centre", &atlas, {0, 0, 200, 100}, {0.5f, 0.5f}, 100};
    GameObject& go = GameObject::Create("piece");
    SpriteRenderer& renderer = go.AddComponent<SpriteRenderer>();
};

// Without a sprite the bounds are an empty rect at the origin, wherever the object is.
TEST_F(SpriteBounds, EmptyWithoutSprite) {
    EXPECT_EQ(renderer.worldBounds(), Rect{});
    EXPECT_EQ(renderer.localBounds(), Rect{});
}

// With the pivot at the corner a flip moves the quad to the other side of it: at x 3 the span 3 to
// 5 becomes 1 to 3, while the width stays positive.
TEST_F(SpriteBounds, FlipsMirrorAroundThePivot) {
    struct Case {
        bool flipX, flipY;
        Rect world;
    };
    const Case cases[] = {
        {false, false, {3, 4, 2, 1}},
        {true, false, {1, 4, 2, 1}},
        {false, true, {3, 3, 2, 1}},
        {true, true, {1, 3, 2, 1}},
    };
    renderer.SetSprite(&cornerSprite);
    go.transform().SetPosition({3, 4, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        renderer.SetFlipX(c.flipX);
        renderer.SetFlipY(c.flipY);
        ExpectRectNear(renderer.worldBounds(), c.world);
    }

    // A centred pivot mirrors onto itself.
    renderer.SetSprite(&centreSprite);
    // Vertical flipping is still on from the last row above, so both axes are mirrored here. The
    // box is unchanged, from 3 - 1 = 2 and 4 - 0.5 = 3.5.
    renderer.SetFlipX(true);
    ExpectRectNear(renderer.worldBounds(), {2, 3.5f, 2, 1});
}

// The bounds are the upright box around the four transformed corners. At 45 degrees the corners
// reach from x -0.707 to 1.414 and up to y 2.121, so the box is larger than the sprite. Seen
// edge-on its height falls to 0.
TEST_F(SpriteBounds, FollowTheFullTransform) {
    struct Case {
        const char* label;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Rect world;
    };
    const Case cases[] = {
        {"moved", {3, 4, 7}, {0, 0, 0}, {1, 1, 1}, {3, 4, 2, 1}},
        {"mirrored by scale", {3, 4, 0}, {0, 0, 0}, {-1, 1, 1}, {1, 4, 2, 1}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {0, 0, 4, 3}},
        {"turned a quarter", {1, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 1, 2}},
        {"edge-on about x", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 2, 0}},
        {"turned half about y", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {-2, 0, 2, 1}},
        {"turned 45 degrees",
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         {-0.70710678f, 0, 0.70710678f + 1.41421356f, 2.12132034f}},
    };
    renderer.SetSprite(&cornerSprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        go.transform().SetPosition(c.position);
        go.transform().SetEulerAngles(c.euler);
        go.transform().SetLocalScale(c.scale);
        ExpectRectNear(renderer.worldBounds(), c.world);
    }
}

// The parent's scale applies to the child's offset as well as its size: the centre is at 1 + 0.5 *
// 2 = 2 and the quad is 4 x 2, so it covers x 0 to 4 and y 0 to 2.
TEST_F(SpriteBounds, IncludeParentTransform) {
    GameObject& parent = GameObject::Create("board");
    parent.transform().SetPosition({1, 1, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetLocalPosition({0.5f, 0, 0});
    renderer.SetSprite(&centreSprite);
    ExpectRectNear(renderer.worldBounds(), {0, 0, 4, 2});
}

// A renderer whose sprite has been freed behaves as if it never had one, down to the empty bounds.
TEST_F(SpriteBounds, FreedSpriteReadsNull) {
    auto sprite = std::make_unique<Sprite>("temp", &atlas, Rect{0, 0, 100, 100});
    renderer.SetSprite(sprite.get());
    EXPECT_EQ(renderer.sprite(), sprite.get());
    sprite.reset();
    EXPECT_EQ(renderer.sprite(), nullptr);
    EXPECT_EQ(renderer.worldBounds(), Rect{});
}

// ---- Material ----

TEST(Material, UnsetPropertiesReadAsDefaults) {
    Material material("Custom/Dissolve", "Dissolve");
    EXPECT_EQ(material.name(), "Dissolve");
    EXPECT_EQ(material.shader(), "Custom/Dissolve");
    EXPECT_EQ(material.GetFloat("_Fade"), 0);
    EXPECT_EQ(material.GetColor("_OutlineColor"), Color::clear());
    EXPECT_EQ(material.color(), Color::clear());
    EXPECT_EQ(material.GetTexture("_NoiseTex"), nullptr);
    EXPECT_EQ(material.mainTexture(), nullptr);
    // Reading an unset property neither fails nor creates it. HasProperty is the way to tell an
    // unset value from one that was set to zero.
    EXPECT_FALSE(material.HasProperty("_Fade"));
}

TEST(Material, UnnamedMaterialIsNamedAfterItsShader) {
    Material material("Sprites/Default");
    EXPECT_EQ(material.name(), "Sprites/Default");
}

TEST(Material, PropertiesByNameKeepInsertionOrder) {
    Material material("Custom/Effects");
    Texture2D noise("noise", 4, 4);
    material.SetFloat("_Shine", 0.25f);
    material.SetFloat("_Fade", 1);
    // Setting a name again replaces the value in place, so "_Shine" stays ahead of "_Fade" in the
    // list below.
    material.SetFloat("_Shine", 0.75f);
    material.SetColor("_Color", Color::red());
    material.SetTexture("_NoiseTex", &noise);

    EXPECT_EQ(material.GetFloat("_Shine"), 0.75f);
    EXPECT_EQ(material.GetFloat("_Fade"), 1);
    EXPECT_EQ(NamesOf(material.floats()), (std::vector<std::string>{"_Shine", "_Fade"}));
    // color() reads the property "_Color", so setting it by name is enough.
    EXPECT_EQ(material.color(), Color::red());
    EXPECT_EQ(material.GetTexture("_NoiseTex"), &noise);
    EXPECT_TRUE(material.HasProperty("_Fade"));
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty("_NoiseTex"));
    EXPECT_FALSE(material.HasProperty("_shine"));  // names are case-sensitive
    // Each kind of property has its own names.
    EXPECT_EQ(material.GetColor("_Fade"), Color::clear());
    EXPECT_EQ(material.GetFloat("_Color"), 0);
}

TEST(Material, TexturePropertyReadsNullOnceFreed) {
    Material material("Sprites/Default");
    auto texture = std::make_unique<Texture2D>("art", 2, 2);
    material.SetMainTexture(texture.get());
    EXPECT_EQ(material.mainTexture(), texture.get());
    texture.reset();
    EXPECT_EQ(material.mainTexture(), nullptr);
}

// The copy takes over name, shader and properties but gets an id of its own. Later changes,
// including properties added to the copy, do not reach the original.
TEST(Material, CopyHasOwnIdentityAndProperties) {
    Material original("Custom/Outline", "Outline");
    original.SetFloat("_Blend", 0.5f);
    original.SetColor("_Color", Color::green());

    Material copy(original);
    EXPECT_FALSE(copy.id() == original.id());
    EXPECT_EQ(copy.name(), "Outline");
    EXPECT_EQ(copy.shader(), "Custom/Outline");
    EXPECT_EQ(copy.GetFloat("_Blend"), 0.5f);
    EXPECT_EQ(copy.color(), Color::green());

    copy.SetFloat("_Blend", 1);
    copy.SetFloat("_Extra", 2);
    EXPECT_EQ(original.GetFloat("_Blend"), 0.5f);
    EXPECT_FALSE(original.HasProperty("_Extra"));
}

TEST(MaterialPropertyBlock, StoresOverridesUntilCleared) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.GetColor("_Color"), Color::clear());
    EXPECT_EQ(block.GetFloat("_Fade"), 0);

    block.SetColor("_Color", Color::blue());
    block.SetFloat("_Fade", 0.5f);
    block.SetFloat("_Fade", 0.25f);
    EXPECT_FALSE(block.isEmpty());
    EXPECT_TRUE(block.HasColor("_Color"));
    EXPECT_FALSE(block.HasFloat("_Color"));
    EXPECT_EQ(block.GetColor("_Color"), Color::blue());
    EXPECT_EQ(block.GetFloat("_Fade"), 0.25f);
    // The second write to "_Fade" replaced the first instead of adding another entry.
    EXPECT_EQ(block.floats().size(), 1u);

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.GetFloat("_Fade"), 0);
}

// ---- Renderer materials ----

class RendererMaterial : public ::testing::Test {
protected:
    HeadlessRuntime rt;
    // Owned by the fixture and used by both renderers, so a change that leaks from one of them
    // would show up in the other.
    Material shared{"Custom/Glow", "Glow"};
    SpriteRenderer& a = GameObject::Create("a").AddComponent<SpriteRenderer>();
    SpriteRenderer& b = GameObject::Create("b").AddComponent<SpriteRenderer>();

    void SetUp() override {
        shared.SetFloat("_Glow", 0.5f);
        a.SetSharedMaterial(&shared);
        b.SetSharedMaterial(&shared);
    }
};

// Both renderers point to the same material, so an edit to it is seen by both without another
// call.
TEST_F(RendererMaterial, SharedMaterialIsUsedAsGiven) {
    EXPECT_EQ(a.sharedMaterial(), &shared);
    EXPECT_EQ(b.sharedMaterial(), &shared);
    EXPECT_FALSE(a.hasOwnMaterial());
    shared.SetFloat("_Glow", 1);
    EXPECT_EQ(b.sharedMaterial()->GetFloat("_Glow"), 1);
}

TEST_F(RendererMaterial, MaterialMakesOneOwnCopy) {
    // The first call has a side effect: it copies the shared material and makes the renderer use
    // that copy. Code that only wants to look should call sharedMaterial(), which never makes one
    // here.
    Material* own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->name(), "Glow (Instance)");
    EXPECT_EQ(own->shader(), "Custom/Glow");
    EXPECT_EQ(own->GetFloat("_Glow"), 0.5f);
    EXPECT_TRUE(a.hasOwnMaterial());
    // Further calls return the same copy. sharedMaterial() now returns it as well, not the
    // material that was assigned first.
    EXPECT_EQ(a.material(), own);
    EXPECT_EQ(a.sharedMaterial(), own);

    own->SetFloat("_Glow", 0.9f);
    EXPECT_EQ(shared.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(b.sharedMaterial(), &shared);
    // Later changes to the original no longer reach the copy.
    shared.SetFloat("_Glow", 0.1f);
    EXPECT_EQ(a.material()->GetFloat("_Glow"), 0.9f);
}

TEST_F(RendererMaterial, SettingASharedMaterialDropsTheOwnCopy) {
    // Held through a Ref because the renderer frees its copy when another material is assigned; a
    // plain pointer would then be left dangling.
    Ref<Material> own = a.material();
    Material other("Custom/Shine", "Shine");
    a.SetSharedMaterial(&other);
    EXPECT_EQ(own.get(), nullptr);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.sharedMaterial(), &other);

    // A new copy is made from the material assigned last. The "(Instance)" ending goes to the copy
    // only.
    Material* second = a.material();
    EXPECT_EQ(second->name(), "Shine (Instance)");
    EXPECT_EQ(other.name(), "Shine");

    a.SetMaterial(&shared);  // the same as SetSharedMaterial
    EXPECT_EQ(a.sharedMaterial(), &shared);
    EXPECT_FALSE(a.hasOwnMaterial());
}

// Assigning normally frees the renderer's own copy. When the argument is that very copy it must be
// kept, or the renderer would be left with a freed material.
TEST_F(RendererMaterial, SettingTheOwnCopyAsSharedKeepsIt) {
    Material* own = a.material();
    a.SetSharedMaterial(own);
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_EQ(a.material(), own);
}

// With nothing to copy, material() still returns a usable material, built on the default shader,
// so callers get no null here.
TEST_F(RendererMaterial, WithoutSharedMaterialGetsADefaultOne) {
    SpriteRenderer& bare = GameObject::Create("bare").AddComponent<SpriteRenderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    Material* own = bare.material();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->shader(), Renderer::kDefaultShader);
    EXPECT_EQ(bare.sharedMaterial(), own);
}

TEST_F(RendererMaterial, FreedSharedMaterialReadsNull) {
    auto temporary = std::make_unique<Material>("Custom/Temp");
    a.SetSharedMaterial(temporary.get());
    temporary.reset();
    EXPECT_EQ(a.sharedMaterial(), nullptr);
}

// The block is copied on the way in, so the caller can go on using it for other renderers. It
// belongs to one renderer and touches neither its neighbour nor the shared material.
TEST_F(RendererMaterial, PropertyBlockIsCopiedInAndOut) {
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    a.SetPropertyBlock(block);
    block.SetColor("_Color", Color::blue());
    EXPECT_EQ(a.propertyBlock().GetColor("_Color"), Color::red());

    MaterialPropertyBlock read;
    a.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::red());
    EXPECT_TRUE(b.propertyBlock().isEmpty());
    EXPECT_EQ(shared.color(), Color::clear());
}

TEST_F(RendererMaterial, CloneCopiesSettingsAndOwnsItsOwnInstance) {
    a.SetSortingLayerName("Items");
    a.SetSortingLayerID(3);
    a.SetSortingOrder(12);
    a.SetColor(Color::cyan());
    a.SetFlipX(true);
    MaterialPropertyBlock block;
    block.SetFloat("_Fade", 0.3f);
    a.SetPropertyBlock(block);
    // Gives the renderer its own copy before it is cloned; without this the clone would simply
    // share the material, as the next test shows.
    a.material()->SetFloat("_Glow", 0.8f);

    GameObject& copy = GameObject::Instantiate(a.gameObject());
    auto* cloned = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->sortingLayerName(), "Items");
    EXPECT_EQ(cloned->sortingLayerID(), 3);
    EXPECT_EQ(cloned->sortingOrder(), 12);
    EXPECT_EQ(cloned->color(), Color::cyan());
    EXPECT_TRUE(cloned->flipX());
    EXPECT_EQ(cloned->propertyBlock().GetFloat("_Fade"), 0.3f);

    ASSERT_TRUE(cloned->hasOwnMaterial());
    EXPECT_NE(cloned->sharedMaterial(), a.sharedMaterial());
    EXPECT_EQ(cloned->sharedMaterial()->GetFloat("_Glow"), 0.8f);
    // The clone's material keeps the name as it is, without a second "(Instance)" ending.
    EXPECT_EQ(cloned->sharedMaterial()->name(), "Glow (Instance)");
    // Changes the clone's copy and reads the original's, to prove that the two are separate
    // objects.
    cloned->material()->SetFloat("_Glow", 0);
    EXPECT_EQ(a.material()->GetFloat("_Glow"), 0.8f);
}

TEST_F(RendererMaterial, CloneOfSharingRendererKeepsSharing) {
    GameObject& copy = GameObject::Instantiate(b.gameObject());
    auto* cloned = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->hasOwnMaterial());
    EXPECT_EQ(cloned->sharedMaterial(), &shared);
}

// ---- LineRenderer ----

class LineRendererTest : public ::testing::Test {
protected:
    HeadlessRuntime rt;
    LineRenderer& line = GameObject::Create("wire").AddComponent<LineRenderer>();
};

// Growing keeps the existing points and fills the new places with zero; shrinking cuts points off
// the end.
TEST_F(LineRendererTest, PositionCountKeepsPointsAndFillsWithZero) {
    EXPECT_EQ(line.positionCount(), 0);
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 2, 3});
    line.SetPosition(1, {4, 5, 6});
    line.SetPositionCount(4);
    EXPECT_EQ(line.positions(), (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}, {0, 0, 0}, {0, 0, 0}}));
    line.SetPositionCount(1);
    EXPECT_EQ(line.positions(), (std::vector<Vector3>{{1, 2, 3}}));
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 2, 3));
    line.SetPositionCount(0);
    EXPECT_EQ(line.positionCount(), 0);
}

// Valid indices run from 0 to 2, so 3 is the first one past the end. The refused count of -1 must
// leave the three points as they were.
TEST_F(LineRendererTest, BadIndexOrCountThrows) {
    line.SetPositionCount(3);
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(line.GetPosition(index), std::out_of_range);
        EXPECT_THROW(line.SetPosition(index, {1, 1, 1}), std::out_of_range);
    }
    EXPECT_THROW(line.SetPositionCount(-1), std::invalid_argument);
    EXPECT_EQ(line.positionCount(), 3);
}

// The list also sets the count, which drops from 5 to 2 rather than leaving three old points
// behind.
TEST_F(LineRendererTest, SetPositionsReplacesAll) {
    line.SetPositionCount(5);
    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}};
    line.SetPositions(points);
    EXPECT_EQ(line.positions(), points);
}

// ---- TrailRenderer ----

class TrailRendererTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;  // exact in binary, so ages compare exactly

    HeadlessRuntime rt;
    GameObject& go = GameObject::Create("spark");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();

    // Half a second is exactly four frames of 0.125 s, so the tests can hit the age limit
    // precisely.
    void SetUp() override { trail.SetTime(0.5f); }

    // Moves the object to x = 1, 2, ... `frames` times, one frame each.
    void MoveFrames(int frames, int startX = 1) {
        for (int i = 0; i < frames; ++i) {
            go.transform().SetPosition({static_cast<float>(startX + i), 0, 0});
            // The position is set before the step, so the frame records the new place with the
            // game time reached by that frame.
            rt.Step(kFrame);
        }
    }

    // Each frame of MoveFrames has its own x, so the list of x values tells which frames still
    // have a point.
    std::vector<float> xs() const {
        std::vector<float> result;
        for (const auto& point : trail.points()) result.push_back(point.position.x);
        return result;
    }
};

TEST_F(TrailRendererTest, RecordsWorldPositionWithGameTime) {
    GameObject& parent = GameObject::Create("holder");
    parent.transform().SetPosition({10, 20, 0});
    go.transform().SetParent(&parent.transform(), false);
    rt.Step(kFrame);
    ASSERT_EQ(trail.positionCount(), 1);
    // The object sits at local zero under its parent, so only a world position can give (10, 20,
    // 0).
    EXPECT_EQ(trail.points()[0].position, Vector3(10, 20, 0));
    EXPECT_EQ(trail.points()[0].stamp, 0.125);
}

TEST_F(TrailRendererTest, DropsPointsOlderThanItsTime) {
    MoveFrames(3);  // t = 0.125, 0.25, 0.375
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3}));
    // Now x 4 has the stamp 0.5 and an age of exactly 0.5 s, which is still kept, so five points
    // remain and not four.
    MoveFrames(5, 4);  // up to t = 1.0: points older than 0.5 s are gone, exactly 0.5 s stays
    EXPECT_EQ(xs(), (std::vector<float>{4, 5, 6, 7, 8}));
    EXPECT_EQ(trail.points().front().stamp, 0.5);
    EXPECT_EQ(trail.points().back().stamp, 1.0);
}

TEST_F(TrailRendererTest, StandingStillAddsNoPointsAndTheTrailShrinks) {
    MoveFrames(4);             // x 1..4, t up to 0.5
    // Frames without movement add no points, while the old ones go on ageing. The points at x 1 to
    // 3 expire and x 4, stamped 0.5, is just within the limit.
    rt.StepFrames(4, kFrame);  // t = 1.0, the object stays at x 4
    EXPECT_EQ(xs(), (std::vector<float>{4}));
    EXPECT_EQ(trail.points()[0].stamp, 0.5);

    rt.Step(kFrame);  // the last point expires; the current position starts a fresh trail
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.points()[0].position.x, 4);
    EXPECT_EQ(trail.points()[0].stamp, 1.125);
}

// Age is measured in game time. The 20 steps would be 2.5 s, five times the limit, but at a time
// scale of 0 no point grows older.
TEST_F(TrailRendererTest, FrozenGameTimeKeepsThePoints) {
    MoveFrames(2);
    rt.runtime().SetTimeScale(0);
    rt.StepFrames(20, kFrame);
    EXPECT_EQ(xs(), (std::vector<float>{1, 2}));
}

TEST_F(TrailRendererTest, DisabledTrailRecordsNothing) {
    trail.SetEnabled(false);
    MoveFrames(3);
    EXPECT_EQ(trail.positionCount(), 0);
}

// Clear also forgets the last recorded place. The next frame therefore adds a point at x 3
// although the object has not moved.
TEST_F(TrailRendererTest, ClearForgetsEveryPoint) {
    MoveFrames(3);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    rt.Step(kFrame);
    EXPECT_EQ(xs(), (std::vector<float>{3}));
}

TEST_F(TrailRendererTest, CloneCopiesSettingsButStartsEmpty) {
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0.05f);
    MoveFrames(3);
    GameObject& copy = GameObject::Instantiate(go);
    auto* cloned = copy.GetComponent<TrailRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->time(), 0.5f);
    EXPECT_EQ(cloned->startWidth(), 0.4f);
    EXPECT_EQ(cloned->endWidth(), 0.05f);
    EXPECT_EQ(cloned->positionCount(), 0);
    // In this frame the clone records its first point. The original has not moved, and at 0.5 s
    // its oldest point is 0.375 s old, so its three points remain.
    rt.Step(kFrame);
    EXPECT_EQ(cloned->positionCount(), 1);
    EXPECT_EQ(trail.positionCount(), 3);
}
