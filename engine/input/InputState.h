#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// The pointers and keys of one runtime as they stand this frame, built from the events the backend
// queues (InputEvents). At the start of each frame (the PlatformEvents phase) the "this frame" flags
// of the last frame are cleared and the queued events are applied in order, so a flag such as
// "went down" holds for exactly one frame.
//
// Pointer ids: fingers are 0 and up; the mouse buttons are -1 (left), -2 (right) and -3 (middle).
// The primary pointer is the first contact that went down while no primary contact was held (the
// left mouse button or a finger); it stays primary until it is released.
// A contact that goes down again after it was released in the same frame, or a key pressed again
// after its release in the same frame, waits with the events after it for the next frame, so no
// press is lost.
class InputState {
public:
    static constexpr int kMouseLeft = InputEvents::kMouseLeft;
    static constexpr int kMouseRight = InputEvents::kMouseRight;
    static constexpr int kMouseMiddle = InputEvents::kMouseMiddle;

    struct Contact {
        int id = 0;
        Vector2 position{0, 0};
        Vector2 delta{0, 0};
        TouchPhase phase = TouchPhase::Began;
        bool wentDown = false;  // this frame
        bool wentUp = false;    // this frame (released or cancelled)
        bool held() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
    };

    // The state of the current runtime (made with it on first use).
    static InputState& Current();

    // ---- queued by the backend ----
    void QueuePointerDown(int id, const Vector2& position);
    void QueuePointerMove(int id, const Vector2& position);
    void QueuePointerUp(int id, const Vector2& position);
    void QueuePointerCancel(int id);
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueueText(std::string text);

    // Clears last frame's flags and applies the queued events.
    void BeginFrame();

    // ---- read by the game ----
    // Contacts in the order they went down, including those released this frame.
    const std::vector<Contact>& contacts() const { return contacts_; }
    const Contact* FindContact(int id) const;
    const Contact* primary() const;
    Vector2 mousePosition() const;
    // Where the mouse was last seen, pressed or not (false before the mouse ever moved).
    bool hasMouseHover() const { return hasHover_; }
    Vector2 mouseHoverPosition() const { return hoverPosition_; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyWentDown(Key key) const { return keys_[Index(key)].wentDown; }
    bool KeyWentUp(Key key) const { return keys_[Index(key)].wentUp; }
    // The text typed this frame (UTF-8).
    const std::string& inputString() const { return text_; }

private:
    enum class EventKind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };
    struct QueuedEvent {
        EventKind kind;
        int id = 0;
        Vector2 position{0, 0};
        Key key = Key::None;
        std::string text;
    };
    struct KeyState {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
    };

    static int Index(Key key);
    void Queue(QueuedEvent event);
    // False when the event has to wait for the next frame.
    bool Apply(const QueuedEvent& event);
    bool ApplyPointerDown(int id, const Vector2& position);
    void ApplyPointerMove(int id, const Vector2& position);
    void ApplyPointerEnd(int id, const Vector2* position, TouchPhase phase);
    bool ApplyKey(Key key, bool down);
    Contact* Find(int id);

    std::deque<QueuedEvent> queue_;
    std::vector<Contact> contacts_;
    std::optional<int> primaryId_;
    Vector2 lastPrimaryPosition_{0, 0};
    Vector2 hoverPosition_{0, 0};
    bool hasHover_ = false;
    std::array<KeyState, kKeyCount> keys_{};
    std::string text_;
};

}  // namespace engine
