#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// How a backend hands the platform's input to the current runtime. Events may be queued at any
// time and take effect, in the order queued, in the next PlatformEvents phase to run: the current
// frame's when the backend queues them from Platform::PollEvents, else the next frame's.
// Pointer ids: fingers 0 and up, the mouse buttons kMouseLeft, kMouseRight and kMouseMiddle.
// Positions are screen pixels with (0, 0) at the lower-left corner.
class InputEvents {
public:
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    static void PointerDown(int pointerId, const Vector2& position);
    // Moves a pressed pointer; the mouse also moves while no button is pressed (hovering).
    static void PointerMove(int pointerId, const Vector2& position);
    static void PointerUp(int pointerId, const Vector2& position);
    // The platform took the contact away (a system gesture): the pointer ends without a click.
    static void PointerCancel(int pointerId);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void TextInput(std::string utf8);
};

}  // namespace engine
