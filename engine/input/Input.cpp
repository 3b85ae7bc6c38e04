/*
 * Answers the game's polled questions from the current runtime's InputState and stores nothing
 * itself. The button queries share one lookup that turns a button number into a contact, and the
 * touch queries walk the same contact list but skip the mouse, whose ids are negative. A contact
 * stays listed through the frame of its release, so a release can still be seen.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/input/InputState.h"

namespace engine {

namespace {

// Null means the button has no contact this frame or the number is not 0, 1 or 2; the callers then
// answer false.
const InputState::Contact* ButtonContact(int button) {
    const InputState& state = InputState::Current();
    if (button == 0) return state.primary();
    if (button == 1) return state.FindContact(InputState::kMouseRight);
    if (button == 2) return state.FindContact(InputState::kMouseMiddle);
    return nullptr;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputState::Contact* contact = ButtonContact(button);
    return contact && contact->wentDown;
}

bool Input::GetMouseButton(int button) {
    const InputState::Contact* contact = ButtonContact(button);
    return contact && contact->held();
}

bool Input::GetMouseButtonUp(int button) {
    const InputState::Contact* contact = ButtonContact(button);
    // A cancelled contact sets wentUp too, so this is also true when the platform took the pointer
    // away.
    return contact && contact->wentUp;
}

Vector2 Input::mousePosition() { return InputState::Current().mousePosition(); }

int Input::touchCount() {
    int count = 0;
    for (const InputState::Contact& contact : InputState::Current().contacts())
        if (contact.id >= 0) ++count;
    return count;
}

Touch Input::GetTouch(int index) {
    int seen = 0;
    for (const InputState::Contact& contact : InputState::Current().contacts()) {
        if (contact.id < 0) continue;
        // The index counts fingers, not contacts: with contact ids -1, 0 and 3, index 1 gives
        // finger 3. A negative index matches nothing and ends in the throw.
        if (seen++ == index) return Touch{contact.id, contact.position, contact.delta, contact.phase};
    }
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                            std::to_string(touchCount()) + " touches");
}

bool Input::GetKeyDown(Key key) { return InputState::Current().KeyWentDown(key); }
bool Input::GetKey(Key key) { return InputState::Current().KeyHeld(key); }
bool Input::GetKeyUp(Key key) { return InputState::Current().KeyWentUp(key); }
std::string Input::inputString() { return InputState::Current().inputString(); }

}  // namespace engine
