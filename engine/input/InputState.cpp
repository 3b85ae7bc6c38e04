/*
 * Turns queued platform events into the contacts, keys and text of one frame. The Queue methods
 * check an event and append it; BeginFrame drops what ended last frame, clears the one-frame flags
 * and then applies events from the front until the queue is empty or one has to wait. Ended
 * contacts stay in the list until the next BeginFrame, and the rest of the code relies on this to
 * report releases and to hold back a second press.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputServices.h"

namespace engine {

InputState& InputState::Current() { return InputServices::Current().input; }

// A value outside the enum's range falls back to slot 0, that of Key::None, so the array access
// stays in bounds.
int InputState::Index(Key key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount ? index : 0;
}

void InputState::Queue(QueuedEvent event) {
    const bool pointer = event.kind == EventKind::PointerDown || event.kind == EventKind::PointerMove ||
                         event.kind == EventKind::PointerUp || event.kind == EventKind::PointerCancel;
    // The mouse buttons use -1 to -3 and fingers 0 and up, so -4 is the first id refused.
    if (pointer && event.id < kMouseMiddle) {
        Log::Error("input: no pointer has the id " + std::to_string(event.id));
        return;
    }
    queue_.push_back(std::move(event));
}

void InputState::QueuePointerDown(int id, const Vector2& position) {
    Queue({EventKind::PointerDown, id, position, Key::None, {}});
}

void InputState::QueuePointerMove(int id, const Vector2& position) {
    Queue({EventKind::PointerMove, id, position, Key::None, {}});
}

void InputState::QueuePointerUp(int id, const Vector2& position) {
    Queue({EventKind::PointerUp, id, position, Key::None, {}});
}

void InputState::QueuePointerCancel(int id) { Queue({EventKind::PointerCancel, id, {0, 0}, Key::None, {}}); }

void InputState::QueueKeyDown(Key key) {
    if (key == Key::None || key == Key::Count) {
        Log::Error("input: a key event needs a key");
        return;
    }
    Queue({EventKind::KeyDown, 0, {0, 0}, key, {}});
}

void InputState::QueueKeyUp(Key key) {
    if (key == Key::None || key == Key::Count) {
        Log::Error("input: a key event needs a key");
        return;
    }
    Queue({EventKind::KeyUp, 0, {0, 0}, key, {}});
}

void InputState::QueueText(std::string text) {
    if (!text.empty()) Queue({EventKind::Text, 0, {0, 0}, Key::None, std::move(text)});
}

void InputState::BeginFrame() {
    // Contacts that ended last frame go first. This is why the loop below need not clear wentUp: a
    // contact that has it set is no longer in the list.
    std::erase_if(contacts_, [](const Contact& c) { return !c.held(); });
    if (primaryId_ && !Find(*primaryId_)) primaryId_.reset();
    for (Contact& contact : contacts_) {
        contact.delta = {0, 0};
        contact.phase = TouchPhase::Stationary;
        contact.wentDown = false;
    }
    for (KeyState& key : keys_) key.wentDown = key.wentUp = false;
    text_.clear();

    // An event that cannot be applied yet stays at the front and blocks those behind it, which
    // keeps their order. Down, up, down of one finger in one batch gives a press and a release
    // this frame; the second down is applied next frame, once the ended contact has been erased.
    while (!queue_.empty()) {
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }
}

bool InputState::Apply(const QueuedEvent& event) {
    switch (event.kind) {
        case EventKind::PointerDown:
            return ApplyPointerDown(event.id, event.position);
        case EventKind::PointerMove:
            ApplyPointerMove(event.id, event.position);
            return true;
        case EventKind::PointerUp:
            ApplyPointerEnd(event.id, &event.position, TouchPhase::Ended);
            return true;
        case EventKind::PointerCancel:
            ApplyPointerEnd(event.id, nullptr, TouchPhase::Canceled);
            return true;
        case EventKind::KeyDown:
            return ApplyKey(event.key, true);
        case EventKind::KeyUp:
            return ApplyKey(event.key, false);
        case EventKind::Text:
            text_ += event.text;
            return true;
    }
    return true;
}

bool InputState::ApplyPointerDown(int id, const Vector2& position) {
    if (Contact* contact = Find(id)) {
        if (!contact->held()) return false;  // released this frame: the new press is next frame's
        ApplyPointerMove(id, position);      // a repeated down while held only moves the contact
        return true;
    }
    Contact contact;
    contact.id = id;
    contact.position = position;
    contact.phase = TouchPhase::Began;
    contact.wentDown = true;
    contacts_.push_back(contact);
    // Fingers and the left button (-1) can become primary; the right (-2) and middle (-3) buttons
    // cannot.
    if (id >= kMouseLeft && (!primaryId_ || !Find(*primaryId_))) primaryId_ = id;
    if (id == kMouseLeft) {
        hoverPosition_ = position;
        hasHover_ = true;
    }
    return true;
}

void InputState::ApplyPointerMove(int id, const Vector2& position) {
    if (id == kMouseLeft) {
        hoverPosition_ = position;
        hasHover_ = true;
    }
    Contact* contact = Find(id);
    // The hover position above is updated before this return, so the mouse is tracked with no
    // button pressed.
    if (!contact || !contact->held()) return;  // a finger that is not down, or the mouse hovering
    // Several moves in one frame add up: from (10, 10) to (13, 10) and on to (18, 12) gives a
    // delta of (8, 2).
    contact->delta += position - contact->position;
    contact->position = position;
    // Began is kept through the contact's first frame even if it moves, so the game does not miss
    // the start of a touch.
    if (contact->phase == TouchPhase::Stationary) contact->phase = TouchPhase::Moved;
}

void InputState::ApplyPointerEnd(int id, const Vector2* position, TouchPhase phase) {
    Contact* contact = Find(id);
    if (!contact || !contact->held()) return;
    // The final move must come before the phase changes, because ApplyPointerMove ignores a
    // contact that is no longer held. It neither adds nor removes contacts, so the pointer stays
    // valid. A cancel passes no position and leaves the contact where it was.
    if (position) ApplyPointerMove(id, *position);
    contact->phase = phase;
    contact->wentUp = true;
    // Kept for mousePosition, since the contact itself is erased at the next BeginFrame.
    if (primaryId_ && *primaryId_ == id) lastPrimaryPosition_ = contact->position;
}

// Returns false when the event must wait for the next frame. A key pressed and released in one
// frame ends with wentDown and wentUp both set and held false. A release of a key that is not held
// changes nothing.
bool InputState::ApplyKey(Key key, bool down) {
    KeyState& state = keys_[Index(key)];
    if (down) {
        if (state.wentUp) return false;  // released this frame: the new press is next frame's
        if (state.held) return true;     // auto-repeat
        state.held = true;
        state.wentDown = true;
    } else if (state.held) {
        state.held = false;
        state.wentUp = true;
    }
    return true;
}

// The pointer is into contacts_, so it is valid only until a contact is added or erased.
InputState::Contact* InputState::Find(int id) {
    auto it = std::find_if(contacts_.begin(), contacts_.end(), [id](const Contact& c) { return c.id == id; });
    return it == contacts_.end() ? nullptr : &*it;
}

const InputState::Contact* InputState::FindContact(int id) const { return const_cast<InputState*>(this)->Find(id); }

const InputState::Contact* InputState::primary() const { return primaryId_ ? FindContact(*primaryId_) : nullptr; }

// The primary contact comes first, then the last left-mouse position if there has been one, then
// the place where the last primary contact ended. On a touch-only device the last case keeps the
// position after the finger lifts.
Vector2 InputState::mousePosition() const {
    if (const Contact* contact = primary()) return contact->position;
    return hasHover_ ? hoverPosition_ : lastPrimaryPosition_;
}

}  // namespace engine
