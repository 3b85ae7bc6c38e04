/*
 * Asks the current runtime's platform for the size on each call, while the orientation is a single
 * stored value that is not passed on to the platform here.
 */
#include "engine/render/Screen.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {

ScreenOrientation& Orientation() {
    static ScreenOrientation orientation = ScreenOrientation::Portrait;
    return orientation;
}

}  // namespace

int Screen::width() { return Runtime::Current().platform().screenSize().width; }

int Screen::height() { return Runtime::Current().platform().screenSize().height; }

ScreenOrientation Screen::orientation() { return Orientation(); }

void Screen::SetOrientation(ScreenOrientation orientation) { Orientation() = orientation; }

}  // namespace engine
