/*
 * Checks and stores the box's size and edge radius, and describes the box to Collider2D as one
 * rounded polygon. An accepted value marks the shape as changed, so the base class builds it again
 * when the geometry is next needed.
 */
#include "engine/physics/BoxCollider2D.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& value) {
    // Written as a negated >= so that NaN is refused too.
    if (!(value.x >= 0) || !(value.y >= 0)) {
        Log::Error("BoxCollider2D '" + gameObject().name() + "': the size must not be negative, not (" +
                   std::to_string(value.x) + ", " + std::to_string(value.y) + ")");
        return;
    }
    size_ = value;
    MarkShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float value) {
    if (!(value >= 0)) {
        Log::Error("BoxCollider2D '" + gameObject().name() + "': the edge radius must be zero or more, not " +
                   std::to_string(value));
        return;
    }
    edgeRadius_ = value;
    MarkShapeChanged();
}

void BoxCollider2D::BuildLocalShape(std::vector<ShapePiece>& pieces) const {
    Vector2 half = size_ * 0.5f;
    Vector2 c = offset();
    // Only a box with no extent at all adds no piece; a size of (4, 0) still gives a flat polygon.
    if (half.x <= 0 && half.y <= 0 && edgeRadius_ <= 0) return;
    ShapePiece box;
    box.kind = ShapePiece::Kind::Polygon;
    // Counter-clockwise from the lower left: size (2, 1) at offset (3, 0) runs from (2, -0.5) to
    // (4, 0.5).
    box.points = {c + Vector2(-half.x, -half.y), c + Vector2(half.x, -half.y), c + Vector2(half.x, half.y),
                  c + Vector2(-half.x, half.y)};
    box.radius = edgeRadius_;
    pieces.push_back(std::move(box));
}

}  // namespace engine
