/*
 * Validates a sprite once, at construction, and derives its quad from pixel size, scale and pivot.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

void CheckRect(const std::string& name, const Texture2D* texture, const Rect& rect) {
    if (rect.width < 0 || rect.height < 0) throw std::invalid_argument("sprite '" + name + "' has a negative size");
    // Without a texture there is nothing to lie inside, so any non-negative size passes.
    if (!texture) return;
    const bool inside = rect.xMin() >= 0 && rect.yMin() >= 0 && rect.xMax() <= static_cast<float>(texture->width()) &&
                        rect.yMax() <= static_cast<float>(texture->height());
    if (!inside)
        throw std::invalid_argument("sprite '" + name + "' lies outside its texture '" + texture->name() + "'");
}

}  // namespace

Sprite::Sprite(std::string name, Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Object(std::move(name)), texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("sprite '" + this->name() + "' needs a positive pixelsPerUnit");
    CheckRect(this->name(), texture, rect);
}

// A 100 x 50 pixel rect at 100 pixels per unit with pivot (0.5, 0.5) gives x -0.5, y -0.25, width
// 1, height 0.5.
Rect Sprite::localBounds() const {
    const Vector2 size = worldSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

}  // namespace engine
