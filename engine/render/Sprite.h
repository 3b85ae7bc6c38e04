#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// A region of a texture shown by sprite renderers and images. `rect` is in texture pixels, `pivot`
// is normalised within the rect, and `pixelsPerUnit` maps pixels to world units. A sprite without a
// texture is a placeholder of the rect's size. The texture reads as null once it has been freed.
class Sprite : public Object {
public:
    // Throws std::invalid_argument for a non-positive pixelsPerUnit, a negative rect size or a rect
    // that does not lie inside the texture.
    Sprite(std::string name, Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
    // Local-space bounds of the sprite's quad, pivot at the origin.
    Rect localBounds() const;

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
