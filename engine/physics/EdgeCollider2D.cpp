/*
 * Keeps an open line of points and turns each pair of neighbours into one segment piece, moved by
 * the offset and rounded by the edge radius. A setter that accepts its value marks the shape as
 * changed; one that refuses logs an error and keeps the old value.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2) {
        Log::Error("EdgeCollider2D '" + gameObject().name() + "': an edge needs two points or more, not " +
                   std::to_string(points.size()));
        return;
    }
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float value) {
    // The negated comparison also refuses NaN.
    if (!(value >= 0)) {
        Log::Error("EdgeCollider2D '" + gameObject().name() + "': the edge radius must be zero or more, not " +
                   std::to_string(value));
        return;
    }
    edgeRadius_ = value;
    MarkShapeChanged();
}

void EdgeCollider2D::BuildLocalShape(std::vector<ShapePiece>& pieces) const {
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // Two equal points in a row would make a segment without length.
        if (points_[i] == points_[i + 1]) continue;
        ShapePiece segment;
        segment.kind = ShapePiece::Kind::Segment;
        segment.points = {points_[i] + offset(), points_[i + 1] + offset()};
        segment.radius = edgeRadius_;
        pieces.push_back(std::move(segment));
    }
}

}  // namespace engine
