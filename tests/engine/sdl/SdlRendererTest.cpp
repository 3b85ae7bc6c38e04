/*
 * Draws small scenes through the SDL renderer and compares single pixels with the colours expected
 * there. A test places sprites or panels, calls Draw and probes the frame, either in world units
 * through the fixture's At or in window pixels through the frame's own At. In the 540 x 960 window
 * one world unit is 100 canvas units or 50 pixels, with the world's origin at pixel (270, 480).
 * Probes keep clear of edges unless the edge itself is in question. Objects stay in the scene
 * between draws, so a second frame shows the effect of what changed since the first.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/sdl/PlaceholderLook.h"
#include "engine/sdl/SdlFontCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using sdltest::kBlue;
using sdltest::kRed;
using sdltest::Near;
const Color32 kBackground{0, 0, 0, 255};

class SdlRendererTest : public sdltest::SdlFixture {
protected:
    // A 4 x 2 world-unit sprite, red on the left and blue on the right.
    engine::Sprite& TwoColourSprite() {
        // The picture is written and the sprite made on first use, then shared by later calls in
        // the same test. 128 x 64 pixels at 32 pixels per unit give the 4 x 2 units.
        if (!twoColour_) twoColour_ = &MakeSprite("halves", WritePicture("halves", 128, 64, kRed, kBlue), 128, 64, 32);
        return *twoColour_;
    }

    // Position and size are in canvas units, the position measured from the middle of the screen
    // with y up: {300, 400} is centred on world (3, 4).
    engine::Image& Panel(const std::string& name, Vector2 position, Vector2 size, const Color& color) {
        engine::RectTransform& rect = engine::UI::CreateRect(name, scene->root);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

private:
    // Null until TwoColourSprite() first runs; it points at the sprite MakeSprite returned.
    engine::Sprite* twoColour_ = nullptr;
};

TEST_F(SdlRendererTest, SpritesShowTheirPictureMirroredAndForeshortened) {
    PlaceSprite("Plain", TwoColourSprite(), {-2.5f, 5, 0});
    PlaceSprite("Mirrored", TwoColourSprite(), {2.5f, 5, 0}).transform().SetLocalScale({-1, 1, 1});
    PlaceSprite("Turned", TwoColourSprite(), {-2.5f, 1, 0}).transform().SetEulerAngles({0, 60, 0});
    // Unturned, this sprite would cover y 0 to 2, so the probe at y 1.5 below finds background
    // only because its height has collapsed.
    PlaceSprite("EdgeOn", TwoColourSprite(), {2.5f, 1, 0}).transform().SetEulerAngles({90, 0, 0});
    const sdltest::Frame frame = Draw();
    ASSERT_TRUE(frame.valid());

    // The sprite spans x -4.5 to -0.5, so one unit either side of its centre is the middle of a
    // colour half.
    EXPECT_TRUE(Near(At(frame, -3.5f, 5), kRed));
    EXPECT_TRUE(Near(At(frame, -1.5f, 5), kBlue));
    // A negative x scale mirrors the picture.
    EXPECT_TRUE(Near(At(frame, 1.5f, 5), kBlue));
    EXPECT_TRUE(Near(At(frame, 3.5f, 5), kRed));
    // Turned 60 degrees about y: half as wide (2 units instead of 4), still red on the left.
    EXPECT_TRUE(Near(At(frame, -2.5f - 0.5f, 1), kRed));
    EXPECT_TRUE(Near(At(frame, -2.5f + 0.5f, 1), kBlue));
    // The half width has shrunk from 2 to 1, so points 1.5 from the centre, covered before the
    // turn, are now bare.
    EXPECT_TRUE(Near(At(frame, -2.5f - 1.5f, 1), kBackground));
    EXPECT_TRUE(Near(At(frame, -2.5f + 1.5f, 1), kBackground));
    // Turned 90 degrees about x: edge-on, nothing shows.
    EXPECT_TRUE(Near(At(frame, 2.5f, 1.5f), kBackground));
}

TEST_F(SdlRendererTest, SpriteFlipsColourAndFadeAreDrawn) {
    auto& flipped = PlaceSprite("Flipped", TwoColourSprite(), {-2.5f, 5, 0});
    flipped.SetFlipX(true);
    auto& tinted = PlaceSprite("Tinted", TwoColourSprite(), {2.5f, 5, 0});
    tinted.SetColor(Color(1, 1, 1, 0.5f));
    auto& faded = PlaceSprite("Faded", TwoColourSprite(), {-2.5f, 1, 0});
    // The sprite gets this material by pointer, so it has to stay alive until the frame is drawn.
    engine::Material fade("Custom/Effects");
    fade.SetFloat("_FadeAmount", 1);
    faded.SetSharedMaterial(&fade);
    const sdltest::Frame frame = Draw();

    // The left half shows the right half's blue, as with a negative scale, though the transform is
    // untouched.
    EXPECT_TRUE(Near(At(frame, -3.5f, 5), kBlue));
    // Half alpha over black leaves half of each channel of the red, while the frame itself stays
    // opaque.
    EXPECT_TRUE(Near(At(frame, 1.5f, 5), Color32{115, 15, 15, 255}));
    // A fade amount of 1 removes the sprite altogether, even where its picture is opaque.
    EXPECT_TRUE(Near(At(frame, -3.5f, 1), kBackground));
}

TEST_F(SdlRendererTest, SortingOrderThenLayerDecideWhatIsOnTop) {
    auto& under = PlaceSprite("Under", TwoColourSprite(), {0, 5, 0});
    // The sprites overlap from x -1 to 2. At x 0.5 Under shows its blue half and Over its red
    // half, so the colour there tells which one is on top.
    auto& over = PlaceSprite("Over", TwoColourSprite(), {1, 5, 0});
    // Later in the hierarchy, but a lower order: drawn first.
    under.SetSortingOrder(2);
    over.SetSortingOrder(1);
    const sdltest::Frame first = Draw();
    EXPECT_TRUE(Near(At(first, 0.5f, 5), kBlue));  // Under's right half over Over's left half
    // Over still has the lower order, 1 against 2, yet comes out on top: the layer is compared
    // before the order.
    over.SetSortingLayerID(1);
    const sdltest::Frame second = Draw();
    EXPECT_TRUE(Near(At(second, 0.5f, 5), kRed));
}

TEST_F(SdlRendererTest, AnObjectWithoutAPictureIsItsLabelledPlaceholder) {
    // The file does not exist, yet the sprite keeps its stated size: 100 pixels at 50 per unit
    // make a 2 x 2 unit placeholder.
    engine::Sprite& missing = MakeSprite("vase", content.File("no-such-picture.png"), 100, 100, 50);
    PlaceSprite("MissingVase", missing, {2.5f, -6, 0});
    engine::Image& image = Panel("MissingDoor", {-300, -600}, {300, 300}, Color::white());
    // An empty picture path leads to a placeholder as well, here at the size of the panel's rect
    // and not of the sprite.
    image.SetSprite(&MakeSprite("door", "", 64, 64, 100));
    const sdltest::Frame frame = Draw();

    // Away from the label in the middle and from the outline at the edges.
    EXPECT_TRUE(Near(At(frame, 2.5f - 0.7f, -6 - 0.7f),
                     sdltest::ToColor32(engine::PlaceholderLook::FillColor("MissingVase"))));
    // The colours are looked up by the names of the scene objects, "MissingVase" and
    // "MissingDoor", not by those of their sprites.
    EXPECT_TRUE(Near(At(frame, -3 - 1.1f, -6 - 1.1f),
                     sdltest::ToColor32(engine::PlaceholderLook::FillColor("MissingDoor"))));
    // The half width is 1 unit, so 0.98 from the centre is one pixel inside the edge, where the
    // outline runs.
    EXPECT_TRUE(Near(At(frame, 2.5f - 0.98f, -6),
                     sdltest::ToColor32(engine::PlaceholderLook::OutlineColor("MissingVase"))));
    // The wider tolerance of 20 asks for fills that can be told apart, not merely unequal ones.
    EXPECT_FALSE(Near(sdltest::ToColor32(engine::PlaceholderLook::FillColor("MissingVase")),
                      sdltest::ToColor32(engine::PlaceholderLook::FillColor("MissingDoor")), 20));
}

TEST_F(SdlRendererTest, PanelWithChineseTextAndSnapshotAsPng) {
    if (engine::SdlFontCache::DefaultFontPath("").empty()) GTEST_SKIP() << "no CJK font installed";
    // 600 x 400 canvas units at (0, -400): 300 x 200 pixels around pixel (270, 680).
    Panel("Panel", {0, -400}, {600, 400}, Color(0.2f, 0.6f, 0.3f, 1));
    engine::RectTransform& textRect = engine::UI::CreateRect("Caption", scene->root);
    textRect.SetAnchoredPosition({0, -400});
    textRect.SetSizeDelta({500, 150});
    auto& text = textRect.gameObject().AddComponent<engine::Text>();
    text.SetText("你好世界");
    text.SetFontSize(80);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    const std::string png = data.File("frame.png");
    // The frame goes through a file here, so writing the PNG is tested along with the drawing.
    ASSERT_TRUE(game->platform().SaveSnapshot(game->runtime(), png));
    const sdltest::Frame frame(IMG_Load(png.c_str()));
    ASSERT_TRUE(frame.valid()) << IMG_GetError();
    ASSERT_EQ(frame.surface()->w, 540);
    // The loaded surface has whatever pixel format the image file led to, so it is converted to a
    // known one before colours are read.
    const sdltest::Frame pixels(SDL_ConvertSurfaceFormat(frame.surface(), SDL_PIXELFORMAT_ABGR8888, 0));

    // The panel's colour in bytes: 0.2 * 255 = 51, 0.6 * 255 = 153 and 0.3 * 255 = 76.5, rounded
    // up to 77.
    const Color32 panel{51, 153, 77, 255};
    // The panel covers x 120 to 420 and y 580 to 780. This probe is 10 pixels inside its lower
    // left corner, the next one 5 pixels above its top edge.
    EXPECT_TRUE(Near(pixels.At(270 - 140, 680 + 90), panel));
    EXPECT_TRUE(Near(pixels.At(270, 680 - 105), kBackground));
    // White glyph pixels inside the caption's rect (250 x 75 pixels), none outside the panel.
    int bright = 0;
    // The panel's own 51 red and 153 green stay below 200, so it adds nothing to the count. Bright
    // pixels are counted, not looked up at fixed places, because glyph shapes depend on the
    // installed font.
    for (int y = 680 - 37; y < 680 + 37; ++y)
        for (int x = 270 - 125; x < 270 + 125; ++x) bright += pixels.At(x, y).r > 200 && pixels.At(x, y).g > 200;
    EXPECT_GT(bright, 300);
    int strayBright = 0;
    // Row 300 lies far above the panel, whose top is at 580.
    for (int x = 0; x < 540; ++x) strayBright += pixels.At(x, 300).r > 200;
    EXPECT_EQ(strayBright, 0);
}

TEST_F(SdlRendererTest, CanvasGroupAlphaAndMasksLimitWhatTheUiShows) {
    engine::Image& hidden = Panel("Hidden", {-300, 400}, {200, 200}, Color::white());
    // The image itself is opaque white; the group's alpha of 0 alone makes it vanish.
    hidden.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    engine::Image& mask = Panel("Viewport", {300, 400}, {200, 200}, Color(0, 0, 1, 1));
    mask.gameObject().AddComponent<engine::RectMask2D>();
    engine::RectTransform& inside = engine::UI::CreateRect("Content", &mask.rectTransform());
    // The content would reach from x 0 to 6 but its parent covers 2 to 4, so the probes at 1.5 and
    // 4.5 fall on content that is cut off. It is 1 unit high, which leaves the viewport's own blue
    // visible at y 4.8.
    inside.SetSizeDelta({600, 100});
    inside.gameObject().AddComponent<engine::Image>().SetColor(Color(1, 0, 0, 1));
    const sdltest::Frame frame = Draw();

    EXPECT_TRUE(Near(At(frame, -3, 4), kBackground));
    EXPECT_TRUE(Near(At(frame, 3, 4), Color32{255, 0, 0, 255}));     // the content inside the viewport
    EXPECT_TRUE(Near(At(frame, 3, 4.8f), Color32{0, 0, 255, 255}));  // the viewport's own picture
    EXPECT_TRUE(Near(At(frame, 3 - 1.5f, 4), kBackground));          // the content clipped away
    EXPECT_TRUE(Near(At(frame, 3 + 1.5f, 4), kBackground));
}

TEST_F(SdlRendererTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    engine::Image& view = Panel("Recap", {0, -500}, {400, 400}, Color(0, 0, 1, 1));
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& viewport = engine::UI::CreateRect("Viewport", &view.rectTransform());
    viewport.SetSizeDelta({200, 200});
    engine::RectTransform& content = engine::UI::CreateRect("Content", &viewport);
    // Three nested widths are told apart: the content would span x -5 to 5, the view -2 to 2 and
    // the viewport -1 to 1. Hence red at 0.5, blue at 1.5 and background at 3.
    content.SetSizeDelta({1000, 100});
    content.gameObject().AddComponent<engine::Image>().SetColor(Color(1, 0, 0, 1));
    // No mask component is added in this test; the viewport named here is what the content is
    // clipped to.
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, 0.5f, -5), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 1.5f, -5), Color32{0, 0, 255, 255}));  // the view's own picture is not clipped
    EXPECT_TRUE(Near(At(frame, 3, -5), kBackground));
}

TEST_F(SdlRendererTest, FilledImagesShowTheirFillAmount) {
    // What `origin` means depends on the method: an end for the straight fills, an edge or a
    // corner for the radial ones.
    struct Case {
        engine::Image::FillMethod method;
        int origin;
        float amount;
        Vector2 shown;  // world offsets from the centre of a 3 x 3 unit image
        Vector2 hidden;
    };
    using Method = engine::Image::FillMethod;
    // The radial probes are chosen by angle. For the 252 degree fill, clockwise from the bottom,
    // (1.45, 1.45) lies at 225 degrees and is shown, while (1, -0.5) lies at about 297 and is not.
    // For the corner fill, (1.2, 1.2) is about 6 degrees below the top edge and (-1.2, -1.2) about
    // 84, past the limit of 63.
    const Case cases[] = {
        {Method::Horizontal, 0, 0.5f, {-1, 0}, {1, 0}},
        {Method::Horizontal, 1, 0.5f, {1, 0}, {-1, 0}},
        {Method::Vertical, 0, 0.5f, {0, -1}, {0, 1}},
        {Method::Vertical, 1, 0.5f, {0, 1}, {0, -1}},
        // Clockwise from the bottom: the left half for a half.
        {Method::Radial360, 0, 0.5f, {-1, 0.5f}, {1, 0.5f}},
        // 252 degrees from the bottom: round past the top-right corner, which stays square.
        {Method::Radial360, 0, 0.7f, {1.45f, 1.45f}, {1, -0.5f}},
        // From the top-left corner, clockwise from the top edge down to 63 degrees below it.
        {Method::Radial90, 1, 0.7f, {1.2f, 1.2f}, {-1.2f, -1.2f}},
        // From the middle of the top edge, clockwise from the right to 126 degrees round.
        {Method::Radial180, 2, 0.7f, {1.2f, 1.2f}, {-1.2f, 1.2f}},
    };
    for (const Case& c : cases) {
        // The trace packs two values into one number: the last digit is the origin, the digits
        // before it the method.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        engine::Image& image = Panel("Fill", {0, 0}, {300, 300}, Color(1, 1, 0, 1));
        image.SetType(engine::Image::Type::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        const sdltest::Frame frame = Draw();
        EXPECT_TRUE(Near(At(frame, c.shown.x, c.shown.y), Color32{255, 255, 0, 255}));
        EXPECT_TRUE(Near(At(frame, c.hidden.x, c.hidden.y), kBackground));
        // Each case puts its image in the same place, so a leftover one would show yellow where
        // the next case expects background.
        image.gameObject().SetActive(false);
    }
}

TEST_F(SdlRendererTest, PaintedTexturesAreUploadedAgainWhenApplied) {
    engine::RectTransform& rect = engine::UI::CreateRect("Screen", scene->root);
    rect.SetSizeDelta({400, 400});
    auto& raw = rect.gameObject().AddComponent<engine::RawImage>();
    engine::Texture2D picture("video", 8, 8);
    const auto paint = [&](Color32 color) {
        // Just the first four rows take the colour and the rest stay white, so a picture drawn
        // upside down would fail the probes.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, y < 4 ? color : Color32{255, 255, 255, 255});
        picture.Apply();
    };
    // The texture is set once. The second paint changes the same object, so its new pixels have to
    // be noticed without another SetTexture.
    raw.SetTexture(&picture);
    paint({255, 0, 0, 255});
    const sdltest::Frame before = Draw();
    paint({0, 255, 0, 255});
    const sdltest::Frame after = Draw();
    // Rows run bottom-up: the painted rows are the lower half.
    EXPECT_TRUE(Near(At(before, 0, -1), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(before, 0, 1), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(after, 0, -1), Color32{0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, UiAndSpritesShareTheWorldAndSortTogether) {
    auto& sprite = PlaceSprite("Behind", TwoColourSprite(), {0, 0, 0});
    Panel("Cover", {0, 0}, {100, 100}, Color(0, 1, 0, 1));
    // Neither object has been given a sorting order yet, so this frame shows how a tie between
    // canvas and sprite is settled.
    const sdltest::Frame equal = Draw();
    EXPECT_TRUE(Near(At(equal, 0.2f, 0), Color32{0, 255, 0, 255}));  // the canvas over the scene
    EXPECT_TRUE(Near(At(equal, 1.5f, 0), kBlue));                    // 1 x 1 unit panel, sprite around it
    // One step up in order is enough to lift a sprite above the canvas.
    sprite.SetSortingOrder(1);
    const sdltest::Frame above = Draw();
    EXPECT_TRUE(Near(At(above, 0.2f, 0), kBlue));
}

}  // namespace

namespace {

// Motion and button events keep x and y in different members of SDL's event union, so the type
// decides which are filled in. Coordinates are window pixels.
void Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST_F(SdlRendererTest, APressedButtonIsDrawnDarkerUntilItIsLetGo) {
    // 400 x 200 canvas units in the middle: 200 x 100 pixels around pixel (270, 480).
    engine::Image& face = Panel("StartButton", {0, 0}, {400, 200}, Color(0.9f, 0.8f, 0.3f, 1));
    auto& button = face.gameObject().AddComponent<engine::Button>();
    // Queues one mouse event, lets the tint settle and draws. Ten frames of 1/60 s make about 0.17
    // s, longer than the fade, so the frame shows the final tint and not a blend. The calls build
    // on each other: the pointer and the held button carry over to the next one.
    const auto shown = [&](Uint32 type, int x, int y) {
        Mouse(type, x, y);
        for (int frame = 0; frame < 10; ++frame) game->Step(1.0 / 60);  // the tint's fade is 0.1 s
        return Draw();
    };
    // A tint multiplies the panel's colour channel by channel. One number serves for all three,
    // which holds as long as the button's tints are greys; that is also why just the red channel
    // is read below.
    const auto times = [&](float tint) { return sdltest::ToColor32(Color(0.9f * tint, 0.8f * tint, 0.3f * tint, 1)); };
    const float pressed = button.colors().pressedColor.r;
    const float highlighted = button.colors().highlightedColor.r;

    EXPECT_TRUE(Near(shown(SDL_MOUSEMOTION, 20, 20).At(270, 480), times(1), 3)) << "the mouse elsewhere";
    EXPECT_TRUE(Near(shown(SDL_MOUSEMOTION, 260, 470).At(270, 480), times(highlighted), 3)) << "over it";
    const sdltest::Frame held = shown(SDL_MOUSEBUTTONDOWN, 270, 480);
    EXPECT_TRUE(Near(held.At(270, 480), times(pressed), 3));
    // The face covers x 170 to 370 and y 430 to 530: this probe is near its lower left corner, and
    // the next, at y 550, is just below it.
    EXPECT_TRUE(Near(held.At(270 - 90, 480 + 40), times(pressed), 3)) << "the whole face darkens";
    EXPECT_TRUE(Near(held.At(270, 480 + 70), kBackground, 3)) << "and nothing beside it";
    // Letting go leaves the pointer over the button, so it returns to the highlighted tint. The
    // plain colour comes back once the mouse moves off.
    EXPECT_TRUE(Near(shown(SDL_MOUSEBUTTONUP, 270, 480).At(270, 480), times(highlighted), 3)) << "let go";
    EXPECT_TRUE(Near(shown(SDL_MOUSEMOTION, 20, 20).At(270, 480), times(1), 3)) << "left";
}

}  // namespace

namespace {

TEST_F(SdlRendererTest, WhatSpillsPastTheDesignScreenIsCoveredByTheBars) {
    Open(800, 960);  // 130-pixel bars on the left and the right
    // 2000 canvas units are 1000 pixels, wider than the whole window, so without the bars red
    // would reach both window edges.
    Panel("Wide", {0, 0}, {2000, 600}, Color(1, 0, 0, 1));
    // Scaled by 4 the sprite is 16 units or 800 pixels wide, exactly the window. At world y 6 it
    // is centred on row 480 - 6 * 50 = 180.
    PlaceSprite("Beam", TwoColourSprite(), {0, 6, 0}).transform().SetLocalScale({4, 1, 1});
    const sdltest::Frame frame = Draw();
    ASSERT_EQ(frame.surface()->w, 800);
    EXPECT_TRUE(Near(frame.At(400, 480), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(140, 480), Color32{255, 0, 0, 255})) << "inside the design screen";
    // The design screen covers x 130 to 670, so 120 and 680 are 10 pixels into the bars and the
    // other two are near the window's edges.
    for (int x : {10, 120, 680, 790}) {
        EXPECT_TRUE(Near(frame.At(x, 480), kBackground)) << "the panel is cut at the bar at x " << x;
        EXPECT_TRUE(Near(frame.At(x, 180), kBackground)) << "the sprite too, at x " << x;
    }
    // The sprite's red half runs from x 0 to 400, so the part between the bars is still drawn in
    // its own colour.
    EXPECT_TRUE(Near(frame.At(200, 180), kRed));
}

}  // namespace
