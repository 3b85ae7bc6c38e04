#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world units (x and y).
struct Bounds2D {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
    // Edges count as inside.
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool operator==(const Bounds2D&) const = default;
};

// One convex piece of a collider's outline.
struct ShapePiece {
    enum class Kind { Polygon, Circle, Segment };

    Kind kind = Kind::Polygon;
    // Polygon corners, counter-clockwise, convex, at most ColliderGeometry::kMaxPolygonVertices; or
    // the two ends of a segment.
    std::vector<Vector2> points;
    Vector2 center{0, 0};
    // The circle's radius, or the rounding around a polygon or a segment.
    float radius = 0;
};

// The outline of a collider as convex pieces, in the collider's local space or in world space.
class ColliderGeometry {
public:
    static constexpr int kMaxPolygonVertices = 8;

    ColliderGeometry() = default;
    explicit ColliderGeometry(std::vector<ShapePiece> pieces) : pieces_(std::move(pieces)) {}

    const std::vector<ShapePiece>& pieces() const { return pieces_; }
    bool empty() const { return pieces_.empty(); }

    // The pieces through `world`, projected onto the xy plane. Polygons stay counter-clockwise
    // under a mirroring scale; circles and roundings scale by the larger of the x and y axis scales.
    ColliderGeometry Transformed(const Matrix4& world) const;

    // Whether the point lies inside a piece (edges included) or within a piece's rounding. Segments
    // without rounding have no area and contain nothing.
    bool Contains(const Vector2& point) const;
    Bounds2D bounds() const;

    // Splits a simple polygon outline (either winding; the last point joins the first) into convex
    // pieces of at most kMaxPolygonVertices corners, counter-clockwise. Repeated and collinear
    // points are dropped. Returns false, with no pieces, when fewer than three corners remain, the
    // outline has no area or crosses itself.
    static bool Decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces);

private:
    std::vector<ShapePiece> pieces_;
};

}  // namespace engine
