#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input/Key.h"
#include "engine/sdl/Letterbox.h"

namespace engine {

// Turns SDL's mouse, touch, key and text events into the engine's platform input (InputEvents), the
// way the headless backend injects it: screen points in design pixels through the letterbox, the
// left, right and middle mouse buttons as pointers kMouseLeft, kMouseRight and kMouseMiddle, each
// finger as pointer 0, 1, ... (the lowest free number while it touches), so the primary pointer is
// the left button or the first finger. Mouse events that SDL makes up from touches are ignored
// (fingers arrive as fingers). Escape and the Android back key (AC_BACK) press Back; Escape also
// presses Escape. Letters, digits, arrows, Space, Enter, Backspace, Tab and Delete map to their keys.
// SDL's text input (and the on-screen keyboard) runs exactly while an input field has the focus.
class SdlInput {
public:
    SdlInput();

    // Handles one event if it is input; false for any other event. `windowSize` is in points.
    bool Handle(const SDL_Event& event, const Letterbox& fit, const Vector2& windowSize);
    // Starts or stops SDL's text input to match InputField::focused().
    void SyncTextInput();
    // Ends every held pointer without a click (the window lost the focus mid-press).
    void CancelAll();

    static Key KeyOf(SDL_Keycode key);
    int fingersDown() const;

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& event, const Letterbox& fit);
    void HandleMouseMotion(const SDL_MouseMotionEvent& event, const Letterbox& fit);
    void HandleFinger(const SDL_TouchFingerEvent& event, const Letterbox& fit, const Vector2& windowSize);
    void HandleKey(const SDL_KeyboardEvent& event);
    // The pointer number of a finger that is down (added when `add`), or -1.
    int FingerSlot(SDL_FingerID finger, bool add);

    std::vector<std::optional<SDL_FingerID>> fingers_;
    Uint32 mouseButtons_ = 0;
    bool textInput_ = false;
};

}  // namespace engine
