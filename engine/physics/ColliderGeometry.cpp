/*
 * Turns collider outlines into convex pieces and answers plain geometric questions about them.
 * Decompose cleans an outline, refuses degenerate and self-crossing ones, makes the winding
 * counter-clockwise and then either fans out a convex polygon or triangulates a concave one and
 * merges the triangles again. Transformed carries finished pieces through a matrix, while Contains
 * and bounds read the pieces in whatever space they are in. The sign tests in the helpers rest on
 * counter-clockwise corners, so the winding has to be settled before they run.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-7f;

// Positive when b lies counter-clockwise of a, so for two edges in a row it means a left turn: (1,
// 0) and (0, 1) give 1.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The shoelace sum, positive for counter-clockwise corners. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0 and gives 1; the same corners in reverse give -1.
float SignedArea(const std::vector<Vector2>& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area * 0.5f;
}

Vector2 Project(const Matrix4& m, const Vector2& p) {
    Vector4 world = m * Vector4(p.x, p.y, 0, 1);
    return {world.x, world.y};
}

float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    Vector2 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // The clamp keeps the nearest point between the ends: for a (0,0), b (2,0) and p (3,1), t is 6
    // / 4 and becomes 1, so the distance is taken from b. A segment without length uses t = 0 and
    // avoids the division by zero.
    float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

bool InsideConvex(const std::vector<Vector2>& polygon, const Vector2& p) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        // The cross product is the edge's length times the distance from its line, so scaling the
        // tolerance by the length lets points lie up to kEpsilon outside, whatever the edge's
        // length.
        if (Cross(b - a, p - a) < -kEpsilon * glm::length(b - a)) return false;
    }
    return true;
}

bool PieceContains(const ShapePiece& piece, const Vector2& p) {
    switch (piece.kind) {
        case ShapePiece::Kind::Circle:
            return glm::length(p - piece.center) <= piece.radius;
        case ShapePiece::Kind::Segment:
            return piece.radius > 0 && DistanceToSegment(p, piece.points[0], piece.points[1]) <= piece.radius;
        case ShapePiece::Kind::Polygon:
            if (InsideConvex(piece.points, p)) return true;
            // Without rounding only the inside counts; with it, a point outside still belongs to
            // the piece when it is within the radius of an edge.
            if (piece.radius <= 0) return false;
            for (size_t i = 0; i < piece.points.size(); ++i)
                if (DistanceToSegment(p, piece.points[i], piece.points[(i + 1) % piece.points.size()]) <= piece.radius)
                    return true;
            return false;
    }
    return false;
}

// Drops repeated points and corners on a straight line between their neighbours.
std::vector<Vector2> Simplify(const std::vector<Vector2>& outline) {
    std::vector<Vector2> points;
    // Only repeats in a row are dropped here. The loop after it trims the end against the first
    // point, because the outline closes on itself.
    for (const Vector2& p : outline)
        if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
    while (points.size() > 1 && glm::length(points.front() - points.back()) <= 1e-6f) points.pop_back();
    // Removing a corner changes the angles at its neighbours and makes this pass step over the
    // next corner, so passes repeat until one removes nothing.
    bool changed = true;
    while (changed && points.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Vector2& prev = points[(i + points.size() - 1) % points.size()];
            const Vector2& next = points[(i + 1) % points.size()];
            Vector2 a = points[i] - prev;
            Vector2 b = next - points[i];
            // The cross product is both lengths times the sine of the turn, so this compares the
            // sine with 1e-6. A spike that turns straight back also has a sine of zero; the
            // positive dot product keeps it from being taken for a straight line.
            if (std::abs(Cross(a, b)) <= 1e-6f * glm::length(a) * glm::length(b) && glm::dot(a, b) > 0) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return points;
}

// Each segment's ends must lie strictly on opposite sides of the other. Segments that merely
// touch, or overlap on one line, give a zero and do not count as crossing.
bool SegmentsCross(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
    float d1 = Cross(b - a, c - a);
    float d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c);
    float d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<Vector2>& polygon) {
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and the last edge share corner 0, just as the neighbours skipped by
            // starting j at i + 2 share theirs.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(polygon[i], polygon[i + 1], polygon[j], polygon[(j + 1) % n])) return true;
        }
    return false;
}

// Expects counter-clockwise corners and accepts straight ones. A five-pointed star also turns left
// at each corner, so Decompose rules out self-crossing before it asks.
bool IsConvex(const std::vector<Vector2>& polygon) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        const Vector2& c = polygon[(i + 2) % polygon.size()];
        if (Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

// Edges count as inside, so a corner that lies on the cut of a possible ear blocks that ear.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> polygon) {
    std::vector<std::vector<Vector2>> triangles;
    // Each round cuts off one corner, so n corners end as n - 2 triangles: five corners give
    // three.
    while (polygon.size() > 3) {
        size_t n = polygon.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vector2& a = polygon[(i + n - 1) % n];
            const Vector2& b = polygon[i];
            const Vector2& c = polygon[(i + 1) % n];
            // A corner that turns right or runs straight cannot be an ear.
            if (Cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InTriangle(polygon[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // The triangle copies its corners before the erase, because a, b and c refer into the
            // polygon.
            triangles.push_back({a, b, c});
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // No ear was found, so the triangles cut so far are thrown away; Decompose takes the empty
        // result as a failure.
        if (!clipped) return {};
    }
    triangles.push_back(polygon);
    return triangles;
}

// Joins two counter-clockwise polygons along a shared edge when the result stays convex and small.
bool TryMerge(const std::vector<Vector2>& a, const std::vector<Vector2>& b, std::vector<Vector2>& merged) {
    for (size_t i = 0; i < a.size(); ++i) {
        const Vector2& p = a[i];
        const Vector2& q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            // Both polygons run counter-clockwise, so a shared edge goes p to q in one and q to p
            // in the other. Exact comparison is enough, since the triangles hold unchanged copies
            // of the same corners.
            if (b[j] != q || b[(j + 1) % b.size()] != p) continue;
            // For a = A, B, C and b = A, C, D the shared edge is C to A: a gives A, B, C and b
            // adds D, which makes A, B, C, D.
            merged.clear();
            // a from q around to p, then b's corners strictly between p and q.
            for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            return static_cast<int>(merged.size()) <= ColliderGeometry::kMaxPolygonVertices && IsConvex(merged);
        }
    }
    return false;
}

void MergeConvex(std::vector<std::vector<Vector2>>& pieces) {
    std::vector<Vector2> merged;
    bool changed = true;
    while (changed) {
        changed = false;
        // The search starts over after each merge, since the erase shifts the indices and the
        // grown piece may now fit others. Each merge leaves one piece fewer, so the loop ends.
        for (size_t i = 0; i < pieces.size() && !changed; ++i)
            for (size_t j = i + 1; j < pieces.size() && !changed; ++j)
                if (TryMerge(pieces[i], pieces[j], merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
    }
}

// A convex polygon as a fan of pieces of at most kMaxPolygonVertices corners.
void SplitConvex(const std::vector<Vector2>& polygon, std::vector<std::vector<Vector2>>& pieces) {
    const size_t limit = ColliderGeometry::kMaxPolygonVertices;
    size_t start = 1;
    while (start + 1 < polygon.size()) {
        // Corner 0 takes one place and the range from start to end the rest. With ten corners and
        // a limit of 8 the pieces are 0, 1 to 7 and then 0, 7, 8, 9.
        size_t end = std::min(polygon.size() - 1, start + limit - 2);
        std::vector<Vector2> piece{polygon[0]};
        for (size_t k = start; k <= end; ++k) piece.push_back(polygon[k]);
        pieces.push_back(std::move(piece));
        // The next piece begins at the last corner of this one, so the two share an edge and leave
        // no gap.
        start = end;
    }
}

}  // namespace

ColliderGeometry ColliderGeometry::Transformed(const Matrix4& world) const {
    Vector2 xAxis(world[0].x, world[0].y);
    Vector2 yAxis(world[1].x, world[1].y);
    float radiusScale = std::max(glm::length(xAxis), glm::length(yAxis));
    // The axes swap their turning sense under a mirroring: a scale of (-1, 1) gives (-1, 0) and
    // (0, 1), whose cross product is -1. Polygon corners are then reversed below to stay
    // counter-clockwise.
    bool mirrored = Cross(xAxis, yAxis) < 0;
    ColliderGeometry result;
    result.pieces_.reserve(pieces_.size());
    for (const ShapePiece& piece : pieces_) {
        ShapePiece out;
        out.kind = piece.kind;
        out.points.reserve(piece.points.size());
        for (const Vector2& p : piece.points) out.points.push_back(Project(world, p));
        if (mirrored && piece.kind == ShapePiece::Kind::Polygon) std::reverse(out.points.begin(), out.points.end());
        out.center = Project(world, piece.center);
        out.radius = piece.radius * radiusScale;
        result.pieces_.push_back(std::move(out));
    }
    return result;
}

bool ColliderGeometry::Contains(const Vector2& point) const {
    return std::any_of(pieces_.begin(), pieces_.end(), [&](const ShapePiece& p) { return PieceContains(p, point); });
}

Bounds2D ColliderGeometry::bounds() const {
    if (pieces_.empty()) return {};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starting inside out makes the first point set both corners. That is why no pieces at all
    // return early, with a zero box.
    Bounds2D box{{kInf, kInf}, {-kInf, -kInf}};
    auto grow = [&](const Vector2& p, float r) {
        box.min = glm::min(box.min, p - Vector2(r));
        box.max = glm::max(box.max, p + Vector2(r));
    };
    for (const ShapePiece& piece : pieces_) {
        if (piece.kind == ShapePiece::Kind::Circle) grow(piece.center, piece.radius);
        for (const Vector2& p : piece.points) grow(p, piece.radius);
    }
    return box;
}

bool ColliderGeometry::Decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces) {
    // Cleared first, so that each refusal below leaves the caller with no pieces.
    pieces.clear();
    std::vector<Vector2> polygon = Simplify(outline);
    if (polygon.size() < 3) return false;
    float area = SignedArea(polygon);
    if (std::abs(area) <= kEpsilon) return false;
    if (area < 0) std::reverse(polygon.begin(), polygon.end());
    if (CrossesItself(polygon)) return false;
    if (IsConvex(polygon)) {
        SplitConvex(polygon, pieces);
        return true;
    }
    std::vector<std::vector<Vector2>> triangles = Triangulate(polygon);
    if (triangles.empty()) return false;
    MergeConvex(triangles);
    pieces = std::move(triangles);
    return true;
}

}  // namespace engine
