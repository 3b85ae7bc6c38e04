/*
 * Draws pictures through the SDL runtime into off-screen frames and checks single pixels of them.
 * The effect tests put one float on the material of a red and blue sprite, draw, and sample the
 * frame at world points; a point's expected colour follows from where the effect moves the picture
 * under it. The later tests write pixels into a texture shown by a UI image, upload them with
 * Apply and sample in the same way. Colours match within 12 per channel unless a test asks for
 * less, and alpha is not compared. Time moves on through Step, so a test of motion has to step
 * between two draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UI.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using sdltest::kBlue;
using sdltest::kRed;
using sdltest::Near;

// What a frame shows where nothing is drawn; half-clear colours below are worked out over this
// black.
const Color32 kBackground{0, 0, 0, 255};

// A 4 x 4 unit picture at the origin, its left half red and its right half blue, drawn with a
// material of its own.
class SdlSpriteEffectTest : public sdltest::SdlFixture {
protected:
    void SetUp() override {
        // The base opens the runtime and the canvas scene that the picture is then placed in.
        SdlFixture::SetUp();
        // 200 pixels at 50 per unit make 4 units, so the picture spans -2 to 2 both ways and its
        // colours meet at x = 0. The window also has 50 pixels per unit, so one texture pixel
        // covers one output pixel.
        engine::Sprite& sprite = MakeSprite("Card", WritePicture("card", 200, 200, kRed, kBlue), 200, 200, 50);
        renderer = &PlaceSprite("Card", sprite, {0, 0, 0});
        // The renderer is handed a pointer. The fixture owns the material, and TearDown ends the
        // scene and the game before the material is destroyed.
        renderer->SetSharedMaterial(&material);
    }

    // A Frame can be neither copied nor moved, so one that must outlive a loop turn is held by
    // pointer.
    std::unique_ptr<sdltest::Frame> Kept() {
        return std::make_unique<sdltest::Frame>(game->platform().RenderToSurface(game->runtime()));
    }

    // Pixels around the picture that differ between two frames.
    static int Differing(const sdltest::Frame& a, const sdltest::Frame& b) {
        int differing = 0;
        // World y points up and pixel y down, so the upper-left corner has the positive y: the
        // area runs from pixel (145, 355) up to but not including (395, 605), which is 62500
        // pixels with a margin of half a unit around the picture.
        const SDL_Point from = PixelOf(-2.5f, 2.5f), to = PixelOf(2.5f, -2.5f);
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) differing += !Near(a.At(x, y), b.At(x, y));
        return differing;
    }

    engine::Material material{"Custom/AllIn1"};
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(SdlSpriteEffectTest, WithoutEffectFloatsThePictureIsDrawnAsItIs) {
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, -1, 0), kRed));
    EXPECT_TRUE(Near(At(frame, 1, 0), kBlue));
    // The right edge is at x = 2, so this point lies 5 pixels outside.
    EXPECT_TRUE(Near(At(frame, 2.1f, 0), kBackground));
}

TEST_F(SdlSpriteEffectTest, OffsetsSlideThePictureAndWrapIt) {
    // A point x shows the picture at (x + 2) / 4 plus the offset, whole turns dropped. At x = -1
    // that is 0.25 + 0.5 = 0.75, in the blue half; at x = 1 it is 1.25, which wraps to 0.25, in
    // the red half.
    material.SetFloat("_OffsetUvX", 0.5f);
    sdltest::Frame half = Draw();
    EXPECT_TRUE(Near(At(half, -1, 0), kBlue));
    EXPECT_TRUE(Near(At(half, 1, 0), kRed));
    // An offset above 1 acts by its fraction, 0.25: x = -0.5 reads 0.375 + 0.25 = 0.625, blue, and
    // x = 1.5 reads 0.875 + 0.25 = 1.125, which wraps to 0.125, red.
    material.SetFloat("_OffsetUvX", 1.25f);
    const sdltest::Frame quarter = Draw();
    EXPECT_TRUE(Near(At(quarter, -1.5f, 0), kRed));
    EXPECT_TRUE(Near(At(quarter, -0.5f, 0), kBlue));
    EXPECT_TRUE(Near(At(quarter, 0.5f, 0), kBlue));
    EXPECT_TRUE(Near(At(quarter, 1.5f, 0), kRed)) << "the left edge came round on the right";
    EXPECT_TRUE(Near(At(quarter, 2.1f, 0), kBackground)) << "the quad itself stays where it is";
}

TEST_F(SdlSpriteEffectTest, ScrollingMovesThePictureWithTheClock) {
    material.SetFloat("_TextureScrollXSpeed", 0.5f);
    // The fixture has stepped only 1/60 s so far, a shift of less than a hundredth of the picture,
    // and this point is a quarter of the picture away from the seam.
    EXPECT_TRUE(Near(At(Draw(), -1, 0), kRed));
    game->Step(1);  // half a picture further
    EXPECT_TRUE(Near(At(Draw(), -1, 0), kBlue));
}

TEST_F(SdlSpriteEffectTest, ClipCutsThePictureFromTheBottom) {
    // Half of the height goes, so the cut runs through y = 0 and takes both colours below it.
    material.SetFloat("_ClipUvDown", 0.5f);
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, -1, 1), kRed));
    EXPECT_TRUE(Near(At(frame, -1, -1), kBackground));
    EXPECT_TRUE(Near(At(frame, 1, -1), kBackground));
}

TEST_F(SdlSpriteEffectTest, AlphaAndIntensityChangeHowStrongThePictureShows) {
    struct Case {
        const char* property;
        float value;
        Color32 left;
    };
    // Over black, half alpha and half intensity look alike: 230 * 0.5 = 115 and 30 * 0.5 = 15.
    // Doubled intensity gives 460, held at 255, and 60.
    const Case cases[] = {
        {"_Alpha", 0, kBackground},
        {"_Alpha", 0.5f, {115, 15, 15, 255}},
        {"_Intensity", 0.5f, {115, 15, 15, 255}},
        {"_Intensity", 2, {255, 60, 60, 255}},
        {"_FadeAmount", 1, kBackground},
    };
    for (const Case& c : cases) {
        // A fresh material for each case keeps the effects from adding up.
        engine::Material own("Custom/AllIn1");
        own.SetFloat(c.property, c.value);
        renderer->SetSharedMaterial(&own);
        EXPECT_TRUE(Near(At(Draw(), -1, 0), c.left)) << c.property << " " << c.value;
    }
}

TEST_F(SdlSpriteEffectTest, TheShineIsABrightBandThatSweepsAlongTheDiagonal) {
    material.SetFloat("_ShineLocation", 0.5f);
    const sdltest::Frame middle = Draw();
    // The band's place is measured along the diagonal: this point is at (0.45, 0.55) of the
    // picture, whose mean is 0.5. The exact centre would fall on the seam between red and blue.
    const Color32 onBand = At(middle, -0.2f, 0.2f);
    EXPECT_GT(onBand.r, 250);
    // Red can rise only from 230 to 255, so green tells a lighter colour from a merely redder one;
    // 15 is more than the tolerance of Near.
    EXPECT_GT(onBand.g, kRed.g + 15) << "lighter, not only redder";
    EXPECT_TRUE(Near(At(middle, -1.6f, -1.6f), kRed)) << "away from the band";
    material.SetFloat("_ShineLocation", 0.1f);
    const sdltest::Frame corner = Draw();
    EXPECT_TRUE(Near(At(corner, -0.2f, 0.2f), kRed)) << "the band has moved on";
    // This point is at (0.1, 0.1) of the picture, where the band now lies.
    EXPECT_GT(At(corner, -1.6f, -1.6f).g, kRed.g + 15);
}

TEST_F(SdlSpriteEffectTest, TwistTurnsThePictureAroundItsCentreAndLeavesTheCornersAlone) {
    material.SetFloat("_TwistUvAmount", 3);
    const sdltest::Frame frame = Draw();
    // Untwisted, this point is blue, as it lies right of the seam.
    EXPECT_TRUE(Near(At(frame, 0.6f, 0), kRed)) << "the left half turned into the right";
    // Both corner points are 0.1 units inside the picture and keep the colours they have without
    // the twist.
    EXPECT_TRUE(Near(At(frame, 1.9f, 1.9f), kBlue));
    EXPECT_TRUE(Near(At(frame, -1.9f, -1.9f), kRed));
}

TEST_F(SdlSpriteEffectTest, WavesAndDistortionRippleThePictureButKeepShowingIt) {
    // Taken while the fixture's material still has no effect set.
    const sdltest::Frame still = Draw();
    for (const char* property : {"_WaveAmount", "_RoundWaveStrength", "_DistortAmount"}) {
        engine::Material own("Custom/AllIn1");
        // The property is a char pointer, so it is compared as a std::string; a plain == would
        // compare addresses.
        own.SetFloat(property, property == std::string("_WaveAmount") ? 10.0f : 1.0f);
        renderer->SetSharedMaterial(&own);
        // Each frame a tenth of a second on differs from the one before, and from the still picture.
        auto before = Kept();
        for (int i = 0; i < 5; ++i) {
            game->Step(0.1);
            auto frame = Kept();
            EXPECT_GT(Differing(*frame, *before), 100) << property << " at frame " << i;
            EXPECT_GT(Differing(*frame, still), 100) << property << " at frame " << i;
            // The older frame's surface is freed here, so no more than two moving frames are held
            // at a time.
            before = std::move(frame);
        }
        // The point is a whole unit from both the left edge and the seam, so a ripple can shift
        // the picture there without changing its colour, while a fade would darken it.
        EXPECT_TRUE(Near(At(Draw(), -1.0f, 0.3f), kRed)) << property << " is no fade";
    }
}

TEST_F(SdlSpriteEffectTest, AMeshShowsItsMaterialsPictureTintedByItsPropertyBlock) {
    // The card also covers the origin and would mix with the quad.
    renderer->gameObject().SetActive(false);
    // The sprite serves only to get a texture with a picture file; it is never placed in the
    // scene.
    engine::Sprite& white =
        MakeSprite("White", WritePicture("white", 8, 8, {255, 255, 255, 255}, {255, 255, 255, 255}), 8, 8, 8);
    engine::Material shared("Unlit/Texture");
    shared.SetMainTexture(white.texture());
    engine::GameObject& quad = engine::GameObject::Create("Quad");
    quad.transform().SetLocalScale({2, 2, 1});
    auto& mesh = quad.AddComponent<engine::MeshRenderer>();
    mesh.SetSharedMaterial(&shared);
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), {255, 255, 255, 255}));
    engine::MaterialPropertyBlock block;
    // White multiplied by the tint gives the tint itself, so pure green is expected.
    block.SetColor("_Color", Color(0, 1, 0, 1));
    mesh.SetPropertyBlock(block);
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, 0.5f, 0.5f), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 1.2f, 0), kBackground)) << "a unit quad, scaled by 2";
}

// ---- the writable picture ----

class SdlWritablePictureTest : public sdltest::SdlFixture {};

TEST_F(SdlWritablePictureTest, ErasedPixelsShowWhatLiesBehindAfterEachPartialUpload) {
    engine::Texture2D cover("cover", 200, 200);
    std::vector<Color32> ink(200 * 200, kRed);
    cover.SetPixels(ink);
    cover.Apply();
    engine::RectTransform& rect = engine::UI::CreateRect("Cover", scene->root);
    rect.SetSizeDelta({200, 200});  // 2 x 2 units
    auto& image = rect.gameObject().AddComponent<engine::RawImage>();
    image.SetTexture(&cover);
    EXPECT_TRUE(Near(At(Draw(), 0, 0), kRed));

    const auto erase = [&](int x, int y) {
        // The rectangle names the part that changes, but the span is indexed over the whole
        // 200-pixel-wide texture. The centre has to stay at least 5 pixels from each border.
        const std::span<Color32> pixels = cover.EditPixels({x - 5, y - 5, 10, 10});
        for (int row = y - 5; row < y + 5; ++row)
            for (int column = x - 5; column < x + 5; ++column) pixels[row * 200 + column].a = 0;
        cover.Apply();
    };
    // The hole is 10 texture pixels wide, 0.1 units or 5 output pixels, enough to hold the sampled
    // one.
    erase(100, 100);
    sdltest::Frame once = Draw();
    EXPECT_TRUE(Near(At(once, 0, 0), kBackground));
    EXPECT_TRUE(Near(At(once, 0.5f, 0.5f), kRed));
    erase(150, 150);  // one unit is 100 texture pixels: (0.5, 0.5) in the world
    const sdltest::Frame twice = Draw();
    EXPECT_TRUE(Near(At(twice, 0, 0), kBackground)) << "the first erase is kept";
    EXPECT_TRUE(Near(At(twice, 0.5f, 0.5f), kBackground));
    EXPECT_TRUE(Near(At(twice, -0.5f, -0.5f), kRed));
}

}  // namespace

namespace {

// A picture the size of the screen drawn through the software renderer, which reads far outside a
// texture when one triangle covers too much of it (SdlGeometryBatch cuts such triangles).
TEST_F(SdlWritablePictureTest, AFullScreenPictureIsPaintedShownAndFreed) {
    // Held by pointer so that the test can free it before the scene ends.
    auto cover = std::make_unique<engine::Texture2D>("cover", 1080, 1920);
    std::vector<Color32> ink(1080 * 1920, kBlue);
    // The first 540 pixels of each row, its left half, turn red.
    for (int row = 0; row < 1920; ++row) std::fill_n(ink.begin() + row * 1080, 540, kRed);
    cover->SetPixels(ink);
    cover->Apply();
    engine::RectTransform& rect = engine::UI::CreateRect("Cover", scene->root);
    rect.SetSizeDelta({1080, 1920});
    rect.gameObject().AddComponent<engine::RawImage>().SetTexture(cover.get());
    for (int frame = 0; frame < 3; ++frame) {
        // Another pixel near the centre is cleared in each frame, so every Apply has a new change
        // to upload; the points sampled below are far from it.
        cover->SetPixel(540 + frame, 960, {0, 0, 0, 0});
        cover->Apply();
        game->Step(1.0 / 60);
        game->platform().Render(game->runtime());
    }
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, 2, 2), kBlue));
    EXPECT_TRUE(Near(At(frame, -2, -2), kRed)) << "the cut triangles show the picture where it is";
    // The picture reaches 5.4 units sideways and 9.6 upwards; this is output pixel (535, 5), just
    // inside the frame.
    EXPECT_TRUE(Near(At(frame, 5.3f, 9.5f), kBlue)) << "the picture's far corner";
    EXPECT_TRUE(Near(At(frame, -5.3f, -9.5f), kRed));
    // The image is still in the scene when its texture goes, and one more step and render have to
    // get through that.
    cover.reset();
    game->Step(1.0 / 60);
    game->platform().Render(game->runtime());
}

TEST_F(SdlWritablePictureTest, AHalfClearFullScreenPictureIsBlendedOnceOnEveryPixel) {
    engine::Texture2D veil("veil", 1080, 1920);
    std::vector<Color32> ink(1080 * 1920, Color32{30, 60, 220, 128});
    veil.SetPixels(ink);
    veil.Apply();
    engine::RectTransform& rect = engine::UI::CreateRect("Veil", scene->root);
    rect.SetSizeDelta({1080, 1920});
    rect.gameObject().AddComponent<engine::RawImage>().SetTexture(&veil);
    const sdltest::Frame frame = Draw();
    const Color32 first = frame.At(0, 0);
    // 128 / 255 is about half: 30, 60 and 220 over black become 15, 30 and 110. A second layer
    // would lift blue to about 165.
    EXPECT_TRUE(Near(first, {15, 30, 110, 255}));
    // A gap between the cut triangles would show the background, an overlap the veil twice.
    int uneven = 0;
    // With a tolerance of 0, each of the 540 x 960 pixels must equal the first one exactly in red,
    // green and blue.
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) uneven += !Near(frame.At(x, y), first, 0);
    EXPECT_EQ(uneven, 0);
}

}  // namespace
