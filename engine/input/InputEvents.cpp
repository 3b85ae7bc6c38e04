/*
 * Passes each platform event to the queue of the current runtime's InputState. Nothing the game
 * reads changes here; that happens when InputState::BeginFrame takes the events off the queue. The
 * current runtime is looked up on every call, so no state is kept between runtimes.
 */
#include "engine/input/InputEvents.h"

#include "engine/input/InputState.h"

namespace engine {

void InputEvents::PointerDown(int pointerId, const Vector2& position) {
    InputState::Current().QueuePointerDown(pointerId, position);
}

void InputEvents::PointerMove(int pointerId, const Vector2& position) {
    InputState::Current().QueuePointerMove(pointerId, position);
}

void InputEvents::PointerUp(int pointerId, const Vector2& position) {
    InputState::Current().QueuePointerUp(pointerId, position);
}

void InputEvents::PointerCancel(int pointerId) { InputState::Current().QueuePointerCancel(pointerId); }
void InputEvents::KeyDown(Key key) { InputState::Current().QueueKeyDown(key); }
void InputEvents::KeyUp(Key key) { InputState::Current().QueueKeyUp(key); }
void InputEvents::TextInput(std::string utf8) { InputState::Current().QueueText(std::move(utf8)); }

}  // namespace engine
