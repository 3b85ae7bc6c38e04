#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Fits the design screen (1080 x 1920, portrait) into a window, keeping its aspect: the design is
// scaled uniformly, centred, and the rest of the window is left as bars. Window points have (0, 0) at
// the upper-left corner (SDL's); design screen points have (0, 0) at the lower-left corner (the
// engine's screen pixels). Points outside the fitted area map outside the design screen.
class Letterbox {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    // A window size of zero or less along an axis counts as one pixel.
    Letterbox(Vector2 windowSize, Vector2 designSize = {kDesignWidth, kDesignHeight});

    float scale() const { return scale_; }
    // The fitted area in window points (x, y from the upper-left corner).
    const Rect& viewport() const { return viewport_; }
    Vector2 designSize() const { return design_; }

    Vector2 WindowToScreen(const Vector2& windowPoint) const;
    Vector2 ScreenToWindow(const Vector2& screenPoint) const;

private:
    Vector2 design_;
    float scale_ = 1;
    Rect viewport_;
};

}  // namespace engine
