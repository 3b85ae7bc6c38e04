/*
 * Translates SDL events into InputEvents calls, with pointer positions passed through the
 * letterbox. Handle picks a handler by event type. The handlers share mouseButtons_ and fingers_,
 * which record what is held, so that moves and releases go to the right pointer and CancelAll can
 * end them. SyncTextInput is separate from the events and has to be called again whenever the
 * focus may have changed.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/input/InputEvents.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Other buttons, such as the side ones, give no pointer and are ignored.
std::optional<int> PointerOfButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return InputEvents::kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return InputEvents::kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return InputEvents::kMouseMiddle;
        default:
            return std::nullopt;
    }
}

Vector2 Point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

SdlInput::SdlInput() {
    // SDL starts with text input on; it belongs to input fields only.
    SDL_StopTextInput();
}

// The result depends on the event type alone: true also comes back for input that a handler drops,
// such as a key repeat.
bool SdlInput::Handle(const SDL_Event& event, const Letterbox& fit, const Vector2& windowSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, fit);
            return true;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion, fit);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, fit, windowSize);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            return true;
        case SDL_TEXTINPUT:
            InputEvents::TextInput(event.text.text);
            return true;
        default:
            return false;
    }
}

void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& event, const Letterbox& fit) {
    // Without this a touch would be sent twice, here and by HandleFinger.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const std::optional<int> pointer = PointerOfButton(event.button);
    if (!pointer) return;
    const Vector2 at = fit.WindowToScreen(Point(event.x, event.y));
    const Uint32 mask = SDL_BUTTON(event.button);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseButtons_ |= mask;
        InputEvents::PointerDown(*pointer, at);
    } else if (mouseButtons_ & mask) {
        // A release counts only if its press was recorded, so one that arrives after CancelAll
        // sends nothing.
        mouseButtons_ &= ~mask;
        InputEvents::PointerUp(*pointer, at);
    }
}

void SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& event, const Letterbox& fit) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 at = fit.WindowToScreen(Point(event.x, event.y));
    bool moved = false;
    // Each held button is a pointer of its own, so a drag with two buttons held sends two moves.
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
        if (!(mouseButtons_ & SDL_BUTTON(button))) continue;
        InputEvents::PointerMove(*PointerOfButton(button), at);
        moved = true;
    }
    // Hovering: the mouse moves with no button held.
    if (!moved) InputEvents::PointerMove(InputEvents::kMouseLeft, at);
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event, const Letterbox& fit, const Vector2& windowSize) {
    // SDL gives finger positions as fractions of the window: x = 0.5 in a window 800 points wide
    // is 400.
    const Vector2 at = fit.WindowToScreen({event.x * windowSize.x, event.y * windowSize.y});
    if (event.type == SDL_FINGERDOWN) {
        InputEvents::PointerDown(FingerSlot(event.fingerId, true), at);
        return;
    }
    const int slot = FingerSlot(event.fingerId, false);
    // The finger has no recorded press, for example because CancelAll ended it while it still
    // touched.
    if (slot < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        InputEvents::PointerMove(slot, at);
    } else {
        InputEvents::PointerUp(slot, at);
        // The slot is emptied, not erased, so the other fingers keep their numbers.
        fingers_[slot].reset();
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& event) {
    // Holding a key down counts as a single press.
    if (event.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    const auto send = [down](Key key) { down ? InputEvents::KeyDown(key) : InputEvents::KeyUp(key); };
    const Key key = KeyOf(event.keysym.sym);
    if (key == Key::None) return;
    send(key);
    // Sent for the release as well as the press, so Back does not stay down.
    if (key == Key::Escape) send(Key::Back);
}

// Looks for the finger itself before a free slot, so a finger already down never gets a second
// number. With fingers 0 and 1 down, lifting the first frees 0, and the next finger takes it while
// the other stays 1.
int SdlInput::FingerSlot(SDL_FingerID finger, bool add) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return static_cast<int>(i);
    if (!add) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

// Counts filled slots because the list keeps gaps and does not shrink when a finger lifts.
int SdlInput::fingersDown() const {
    int count = 0;
    for (const auto& finger : fingers_) count += finger.has_value();
    return count;
}

// Forgetting the fingers and buttons means their later moves and releases find no press: a finger
// is ignored until it touches again, and the mouse only hovers.
void SdlInput::CancelAll() {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i]) InputEvents::PointerCancel(static_cast<int>(i));
    fingers_.clear();
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE})
        if (mouseButtons_ & SDL_BUTTON(button)) InputEvents::PointerCancel(*PointerOfButton(button));
    mouseButtons_ = 0;
}

// Cheap to call often: SDL is told only when the wanted state differs from textInput_, which
// starts false to match the stop in the constructor.
void SdlInput::SyncTextInput() {
    const bool wanted = InputField::focused() != nullptr;
    if (wanted == textInput_) return;
    textInput_ = wanted;
    wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

Key SdlInput::KeyOf(SDL_Keycode key) {
    // Relies on Key listing A to Z, and below Digit0 to Digit9, without gaps: SDLK_c is 2 past
    // SDLK_a and gives Key::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        default:
            return Key::None;
    }
}

}  // namespace engine
