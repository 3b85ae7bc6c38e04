#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's plane (full 3D transform: a turn about x shows it
// edge-on, a negative scale mirrors it).
class SpriteRenderer : public Renderer {
public:
    // Null when none was set or the sprite has been freed.
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }
    // The drawn quad in the object's local space: the sprite's bounds, mirrored around the pivot by
    // the flips (empty rect without a sprite).
    Rect localBounds() const;
    // World-space axis-aligned bounds of the drawn quad, x and y of its four corners through the
    // transform (empty rect without a sprite).
    Rect worldBounds() const;

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
