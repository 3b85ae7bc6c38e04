#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through `points` (in the object's local space, moved by the offset) that collides
// from both sides. It has no inside: OverlapPoint only finds points within edgeRadius of the line.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than two points are refused with an error.
    void SetPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    float edgeRadius() const { return edgeRadius_; }
    // A negative radius is refused with an error.
    void SetEdgeRadius(float value);

protected:
    void BuildLocalShape(std::vector<ShapePiece>& pieces) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

}  // namespace engine
