#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// The game's polled view of the current runtime's pointers and keys (see InputState for how a
// frame's state is built). Button 0 is the primary pointer: the left mouse button or the first
// finger down; buttons 1 and 2 are the right and middle mouse buttons. "Down" and "Up" hold for the
// one frame in which the change arrived.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's position in screen pixels, (0, 0) lower-left; where it was last when
    // nothing touches the screen.
    static Vector2 mousePosition();

    // Fingers on the screen this frame (the mouse is not a touch), in the order they went down,
    // including fingers lifted this frame.
    static int touchCount();
    // Throws std::out_of_range unless 0 <= index < touchCount().
    static Touch GetTouch(int index);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // The text typed this frame (UTF-8).
    static std::string inputString();
};

}  // namespace engine
