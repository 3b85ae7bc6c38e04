/*
 * Computes the drawn quad's bounds, first locally with the flips applied, then in world space from
 * the transformed corners.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Rect SpriteRenderer::localBounds() const {
    const Sprite* sprite = sprite_.get();
    if (!sprite) return {};
    Rect bounds = sprite->localBounds();
    // Mirroring swaps the edges: a quad from -0.25 to 0.75 becomes -0.75 to 0.25, its width
    // unchanged.
    if (flipX_) bounds.x = -bounds.xMax();
    if (flipY_) bounds.y = -bounds.yMax();
    return bounds;
}

Rect SpriteRenderer::worldBounds() const {
    if (!sprite_.get()) return {};
    const Rect local = localBounds();
    const Matrix4& toWorld = transform().localToWorldMatrix();
    const Vector2 corners[] = {local.min(), {local.xMax(), local.yMin()}, {local.xMin(), local.yMax()}, local.max()};
    Vector2 lo(0);
    Vector2 hi(0);
    for (size_t i = 0; i < std::size(corners); ++i) {
        const Vector4 world = toWorld * Vector4(corners[i], 0, 1);
        const Vector2 p(world.x, world.y);
        // The first corner seeds both limits; starting from zero would wrongly stretch the bounds
        // to the world origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
