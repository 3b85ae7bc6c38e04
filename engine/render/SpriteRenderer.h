#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's plane (full 3D transform: a turn about x shows it
// edge-on, a negative scale mirrors it).
class SpriteRenderer : public Renderer {
public:
    Sprite* sprite() const { return sprite_; }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }
    // World-space axis-aligned bounds of the drawn quad (empty rect without a sprite).
    Rect worldBounds() const;

private:
    Sprite* sprite_ = nullptr;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
