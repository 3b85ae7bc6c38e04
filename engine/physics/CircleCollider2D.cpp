/*
 * Checks and stores the radius, and gives Collider2D a single circle piece in local space; scaling
 * happens later, when the base class transforms the geometry.
 */
#include "engine/physics/CircleCollider2D.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    // NaN fails this comparison as well and is refused.
    if (!(value >= 0)) {
        Log::Error("CircleCollider2D '" + gameObject().name() + "': the radius must be zero or more, not " +
                   std::to_string(value));
        return;
    }
    radius_ = value;
    MarkShapeChanged();
}

void CircleCollider2D::BuildLocalShape(std::vector<ShapePiece>& pieces) const {
    // A zero radius is a valid setting but adds no piece.
    if (radius_ <= 0) return;
    ShapePiece circle;
    circle.kind = ShapePiece::Kind::Circle;
    circle.center = offset();
    circle.radius = radius_;
    pieces.push_back(std::move(circle));
}

}  // namespace engine
