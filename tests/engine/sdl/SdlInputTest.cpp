/*
 * Puts hand-made SDL events into SDL's queue, runs a frame of the game and reads what comes out:
 * contacts, keys, clicks and typed text. The order of push, Frame and check matters, because a
 * pushed event takes effect when the next frame runs. Window points have y running down, while the
 * 1080 x 1920 design screen has y running up, so the tests work out matching positions by hand.
 * The letterbox table checks that same conversion on its own, without a window.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/sdl/Letterbox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::InputState;
using engine::Key;
using engine::Letterbox;
using engine::Vector2;

class SdlInputTest : public sdltest::SdlFixture {
protected:
    // SDL_PushEvent answers 1 for a queued event, 0 for a filtered one and a negative number for
    // an error. A failed ASSERT leaves this helper only; the calling test goes on.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // x and y are window pixels from the top left. The `which` of 0 marks an ordinary mouse, as
    // opposed to SDL_TOUCH_MOUSEID.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = game->platform().window().id();
        event.button.which = 0;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    // Unlike the mouse, x and y are fractions of the window from 0 to 1, with y running down.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = game->platform().window().id();
        Push(event);
    }

    void KeyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = game->platform().window().id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        Push(event);
    }

    void Frame() { game->Step(1.0 / 60); }

    // A 200 x 200 canvas-unit button at the canvas position `at`, counting its clicks.
    engine::Button& MakeButton(const std::string& name, Vector2 at, int& clicks) {
        engine::RectTransform& rect = engine::UI::CreateRect(name, scene->root);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({200, 200});
        rect.gameObject().AddComponent<engine::Image>();
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        // The listener keeps a reference to the caller's counter, so no click may arrive after
        // that variable is gone.
        button.onClick.AddListenerUnowned([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(SdlInputTest, AMouseClickPressesTheButtonUnderIt) {
    int left = 0, right = 0;
    MakeButton("Left", {-300, 0}, left);
    // A canvas unit is half a pixel here, so this button covers x 370 to 470 and the left one x 70
    // to 170; a click at 420 can hit one of them only.
    MakeButton("Right", {300, 0}, right);
    // Canvas (300, 0) is world (3, 0): pixel (420, 480) of the 540 x 960 window.
    Mouse(SDL_MOUSEBUTTONDOWN, 420, 480);
    // The press gets a frame of its own, so that wentDown can be seen before the release arrives.
    Frame();
    EXPECT_TRUE(InputState::Current().primary() && InputState::Current().primary()->wentDown);
    Mouse(SDL_MOUSEBUTTONUP, 420, 480);
    Frame();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    // A right click is not the primary pointer and presses nothing.
    Mouse(SDL_MOUSEBUTTONDOWN, 420, 480, SDL_BUTTON_RIGHT);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 420, 480, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_EQ(right, 1);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreIgnored) {
    int clicks = 0;
    MakeButton("Target", {0, 0}, clicks);
    // Built by hand because Mouse() sets `which` to 0. The point is the middle of the target, so
    // an accepted event would have made a primary contact.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 270;
    event.button.y = 480;
    Push(event);
    Frame();
    EXPECT_EQ(InputState::Current().primary(), nullptr);
}

TEST_F(SdlInputTest, TouchesArePointersAndTheFirstFingerIsPrimary) {
    int clicks = 0;
    MakeButton("Target", {-300, 0}, clicks);
    // Window fractions: (150 / 540, 0.5) is canvas (-300, 0).
    Finger(SDL_FINGERDOWN, 77, 150.0f / 540, 0.5f);
    Frame();
    Finger(SDL_FINGERDOWN, 78, 0.9f, 0.25f);
    Frame();
    const InputState& input = InputState::Current();
    // SDL's finger ids 77 and 78 are replaced by contact numbers counted from 0 in the order the
    // fingers landed.
    ASSERT_EQ(input.contacts().size(), 2u);
    EXPECT_EQ(input.contacts()[0].id, 0);
    EXPECT_EQ(input.contacts()[1].id, 1);
    EXPECT_EQ(input.primary()->id, 0);
    EXPECT_NEAR(input.contacts()[1].position.x, 0.9f * 1080, 1);
    // The y axis turns over: a quarter down from the top is three quarters up from the bottom,
    // 0.75 * 1920 = 1440.
    EXPECT_NEAR(input.contacts()[1].position.y, 0.75f * 1920, 1);
    // Both fingers lift within one frame, and the button pressed by the first still gets its
    // click.
    Finger(SDL_FINGERUP, 78, 0.9f, 0.25f);
    Finger(SDL_FINGERUP, 77, 150.0f / 540, 0.5f);
    Frame();
    EXPECT_EQ(clicks, 1);
    // A new finger takes the lowest free number again.
    Finger(SDL_FINGERDOWN, 90, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(InputState::Current().primary()->id, 0);
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyPressBack) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(key);
        KeyEvent(SDL_KEYDOWN, key);
        Frame();
        EXPECT_TRUE(InputState::Current().KeyWentDown(Key::Back));
        // Both keys share Key::Back, so the first must be released before the second can count as
        // going down.
        KeyEvent(SDL_KEYUP, key);
        Frame();
        EXPECT_FALSE(InputState::Current().KeyHeld(Key::Back));
    }
    KeyEvent(SDL_KEYDOWN, SDLK_s);
    Frame();
    EXPECT_TRUE(InputState::Current().KeyWentDown(Key::S));
}

TEST_F(SdlInputTest, AFocusedInputFieldTakesTypedText) {
    engine::RectTransform& rect = engine::UI::CreateRect("Password", scene->root);
    rect.SetSizeDelta({400, 100});
    rect.gameObject().AddComponent<engine::Image>();
    engine::RectTransform& label = engine::UI::CreateRect("Label", &rect);
    auto& text = label.gameObject().AddComponent<engine::Text>();
    auto& field = rect.gameObject().AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    // Without a focused field SDL's text input stays off; this frame sets the baseline for the
    // checks below.
    Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    Frame();
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the array's size. The
    // string is UTF-8: two characters of 3 bytes, one of 1 byte and the terminator make 8 bytes.
    SDL_strlcpy(typed.text.text, "密码1", sizeof typed.text.text);
    Push(typed);
    Frame();
    EXPECT_EQ(field.text(), "密码1");
    field.DeactivateInputField();
    // SDL's text input is checked after another frame, not straight after the field lets go.
    Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(Letterbox, WindowPointsMapToDesignPoints) {
    struct Case {
        Vector2 window;
        Vector2 windowPoint;
        Vector2 designPoint;
    };
    const Case cases[] = {
        {{540, 960}, {270, 480}, {540, 960}},
        {{540, 960}, {0, 0}, {0, 1920}},
        {{540, 960}, {540, 960}, {1080, 0}},
        // 800 x 800: the picture is 450 x 800, bars of 175 on each side.
        {{800, 800}, {175, 0}, {0, 1920}},
        {{800, 800}, {400, 400}, {540, 960}},
        {{800, 800}, {625, 800}, {1080, 0}},
        {{800, 800}, {100, 400}, {-180, 960}},
        // Wider than tall the other way: bars above and below.
        {{1080, 3840}, {540, 960}, {540, 1920}},
    };
    for (const Case& c : cases) {
        // Traced for window point (100, 400) of 800 x 800: the scale is 800 / 1920, so x is (100 -
        // 175) * 2.4 = -180 and y is 960. A point on a bar is not clamped but lands outside the
        // design screen.
        const Letterbox fit(c.window);
        const Vector2 design = fit.WindowToScreen(c.windowPoint);
        EXPECT_NEAR(design.x, c.designPoint.x, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(design.y, c.designPoint.y, 0.01f) << c.window.x << "x" << c.window.y;
        // The way back must undo the way there, for points on the bars as well.
        const Vector2 back = fit.ScreenToWindow(design);
        EXPECT_NEAR(back.x, c.windowPoint.x, 0.01f);
        EXPECT_NEAR(back.y, c.windowPoint.y, 0.01f);
    }
}

TEST_F(SdlInputTest, ASquareWindowLetterboxesClicksAndDrawing) {
    Open(800, 800);
    int clicks = 0;
    MakeButton("Right", {300, 0}, clicks);
    // Canvas (300, 0) is design point (840, 960): window (175 + 840 * 800 / 1920, 400).
    Mouse(SDL_MOUSEBUTTONDOWN, 525, 400);
    Frame();
    // One window pixel is 1920 / 800 = 2.4 design units, so the tolerance of 2.5 allows for being
    // a pixel off.
    EXPECT_NEAR(InputState::Current().primary()->position.x, 840, 2.5f);
    EXPECT_NEAR(InputState::Current().primary()->position.y, 960, 2.5f);
    Mouse(SDL_MOUSEBUTTONUP, 525, 400);
    Frame();
    EXPECT_EQ(clicks, 1);
    // The first probe is the button's middle, the second lies in the left bar, which ends at x
    // 175.
    const sdltest::Frame frame = Draw();
    EXPECT_TRUE(sdltest::Near(frame.At(525, 400), engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(sdltest::Near(frame.At(100, 400), engine::Color32{0, 0, 0, 255}));
}

}  // namespace
