#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed outlines (paths) in the object's local space, moved by the offset. A path
// may be concave; it is split into convex pieces. A path that is not a simple polygon (fewer than
// three distinct corners, no area, or crossing itself) is reported with an error and left out.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vector2>> paths);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Sets path `index`, adding empty paths up to it. A negative index is refused with an error.
    void SetPath(int index, std::vector<Vector2> points);
    // The first path, or none.
    const std::vector<Vector2>& points() const;
    void SetPoints(std::vector<Vector2> points) { SetPaths({std::move(points)}); }

protected:
    void BuildLocalShape(std::vector<ShapePiece>& pieces) const override;

private:
    // A unit square, as a new polygon collider starts.
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
