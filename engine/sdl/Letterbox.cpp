/*
 * Works out the scale and the centred area once, on construction, and converts points both ways
 * with them.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(Vector2 windowSize, Vector2 designSize) : design_(designSize) {
    const Vector2 window(std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f));
    // The tighter axis decides: a 1080 x 1080 window gives min(1, 0.5625), so the default design
    // becomes 607.5 wide with side bars of 236.25.
    scale_ = std::min(window.x / design_.x, window.y / design_.y);
    const Vector2 fitted = design_ * scale_;
    viewport_ = {(window.x - fitted.x) / 2, (window.y - fitted.y) / 2, fitted.x, fitted.y};
}

Vector2 Letterbox::WindowToScreen(const Vector2& windowPoint) const {
    return {(windowPoint.x - viewport_.x) / scale_, design_.y - (windowPoint.y - viewport_.y) / scale_};
}

Vector2 Letterbox::ScreenToWindow(const Vector2& screenPoint) const {
    return {viewport_.x + screenPoint.x * scale_, viewport_.y + (design_.y - screenPoint.y) * scale_};
}

}  // namespace engine
