#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen (window) size in pixels, as the running backend reports it. The orientation is one
// wish for the whole program (the device has one screen); it starts as Portrait.
class Screen {
public:
    static int width();
    static int height();
    static ScreenOrientation orientation();
    // Portrait is the game's orientation; on desktop this only records the wish.
    static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace engine
