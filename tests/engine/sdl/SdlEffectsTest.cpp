/*
 * Draws small scenes through the SDL renderer and judges them by their pixels, either probing
 * single points or counting lit pixels in a square. Positions are given in world units and turned
 * into pixels by the fixture. Time moves only when a test steps the game, so animated effects can
 * be sampled at chosen moments.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdl/SdlFontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UI.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;
using sdltest::Near;

const Color32 kBackground{0, 0, 0, 255};

class SdlEffectsTest : public sdltest::SdlFixture {
protected:
    // Pixels in the square of `half` world units around (x, y) that are not background.
    static int LitAround(const sdltest::Frame& frame, float x, float y, float half) {
        // World y grows upward and pixel rows downward, so the top left corner uses y + half. A
        // pixel counts when its channels add up to more than 60: (20, 20, 20) does not, (21, 20,
        // 20) does.
        int lit = 0;
        const SDL_Point from = PixelOf(x - half, y + half), to = PixelOf(x + half, y - half);
        for (int py = from.y; py < to.y; ++py)
            for (int px = from.x; px < to.x; ++px) {
                const Color32 c = frame.At(px, py);
                lit += c.r + c.g + c.b > 60;
            }
        return lit;
    }

    static bool HasFont() { return !engine::SdlFontCache::DefaultFontPath("").empty(); }
};

TEST_F(SdlEffectsTest, LinesAreDrawnAsStripsOfTheirWidth) {
    engine::GameObject& wire = engine::GameObject::Create("Wire");
    auto& line = wire.AddComponent<engine::LineRenderer>();
    // An L shape: along y = 2 to the origin's column, then down. With width 0.4 the strip reaches
    // 0.2 to each side, so y = 2.15 is inside it and 2.4 outside.
    const Vector3 points[] = {{-4, 2, 0}, {0, 2, 0}, {0, -2, 0}};
    line.SetPositions(points);
    line.SetStartWidth(0.4f);
    line.SetEndWidth(0.4f);
    engine::Material material("Sprites/Default");
    material.SetColor(Color(1, 0, 0, 1));
    line.SetSharedMaterial(&material);
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(Near(At(frame, -2, 2), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, -2, 2.15f), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, -2, 2.4f), kBackground));
    EXPECT_TRUE(Near(At(frame, 0, -1), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, -2, 0), kBackground));
}

TEST_F(SdlEffectsTest, PlayingParticlesShowAsFadingDotsAndStoppedOnesVanish) {
    engine::GameObject& burst = engine::GameObject::Create("Burst");
    burst.transform().SetPosition({2, -3, 0});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetDuration(1);
    particles.SetStartLifetime(1);
    particles.Play();
    // Half of the one-second lifetime, so particles born at the start are still alive when the
    // frame is drawn.
    game->Step(0.5);
    const int early = LitAround(Draw(), 2, -3, 1.5f);
    EXPECT_GT(early, 20);
    particles.Clear();
    // No step lies between Clear and this draw, so the dots must be gone at once and not merely
    // fade out.
    EXPECT_EQ(LitAround(Draw(), 2, -3, 1.5f), 0);
}

TEST_F(SdlEffectsTest, WobbleEffectsMoveTheObjectALittle) {
    engine::RectTransform& rect = engine::UI::CreateRect("Title", scene->root);
    rect.SetSizeDelta({400, 400});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    engine::Material wave("Custom/Wave");
    image.SetMaterial(&wave);
    // The edge of a 4 x 4 unit image, a whisker inside.
    const sdltest::Frame still = Draw();
    // 400 UI units span 4 world units, so the right edge lies at x = 2, with one probe 0.03 inside
    // it and the other 0.03 outside.
    EXPECT_TRUE(Near(At(still, 1.97f, 0), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(still, 2.03f, 0), kBackground));
    wave.SetFloat("_RoundWaveStrength", 1);
    int moved = 0;
    for (int i = 0; i < 10; ++i) {
        game->Step(0.1);
        const sdltest::Frame frame = Draw();
        // A frame counts as moved when either probe changes: the inner one loses its white or the
        // outer one gains colour. The edge may swing back through its resting place, so only more
        // than 3 of the 10 frames must differ.
        moved += !Near(At(frame, 1.97f, 0), Color32{255, 255, 255, 255}) || !Near(At(frame, 2.03f, 0), kBackground);
    }
    EXPECT_GT(moved, 3);
    EXPECT_TRUE(Near(At(Draw(), 0, 0), Color32{255, 255, 255, 255}));
}

TEST_F(SdlEffectsTest, AFocusedInputFieldShowsABlinkingCaret) {
    if (!HasFont()) GTEST_SKIP() << "no CJK font installed";
    engine::RectTransform& rect = engine::UI::CreateRect("Code", scene->root);
    rect.SetSizeDelta({600, 120});
    engine::RectTransform& label = engine::UI::CreateRect("Label", &rect);
    label.SetSizeDelta({600, 120});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(60);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& field = rect.gameObject().AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    // The field is 6 units wide and centred, so its left edge is at x = -3. The square spans -3.15
    // to -2.65, where the caret of an empty, left-aligned text stands.
    const auto litInField = [&] { return LitAround(Draw(), -2.9f, 0, 0.25f); };
    EXPECT_EQ(litInField(), 0);
    field.ActivateInputField();
    const double time = game->runtime().time();
    // Lands 0.1 into the next whole second whatever the clock shows: at 0.3 the step is 0.8, which
    // gives 1.1. The later half-second step then reaches 1.6.
    game->Step(1.0 - std::fmod(time, 1.0) + 0.1);  // the first half of a second: caret on
    EXPECT_GT(litInField(), 10);
    game->Step(0.5);  // the second half: off
    EXPECT_EQ(litInField(), 0);
}

TEST_F(SdlEffectsTest, WorldTextSitsAtItsAnchor) {
    if (!HasFont()) GTEST_SKIP() << "no CJK font installed";
    engine::GameObject& sign = engine::GameObject::Create("Sign");
    sign.transform().SetPosition({-1, 4, 0});
    auto& mesh = sign.AddComponent<engine::TextMesh>();
    mesh.SetText("出口");
    mesh.SetFontSize(10);
    mesh.SetAnchor(engine::TextAnchor::LowerLeft);
    const sdltest::Frame frame = Draw();
    // One unit tall, starting at the anchor and going up and to the right.
    EXPECT_GT(LitAround(frame, -0.5f, 4.5f, 0.45f), 20);
    // This square lies below and to the left of the anchor at (-1, 4), so text centred on the
    // anchor would spill into it and fail.
    EXPECT_EQ(LitAround(frame, -1.5f, 3.5f, 0.45f), 0);
}

}  // namespace
