/*
 * Turns an accepted press into a click event; refused presses raise nothing.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!AcceptsInput()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
