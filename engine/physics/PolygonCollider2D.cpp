/*
 * Stores a collider outline as a list of paths and turns it into convex polygon pieces. The
 * setters replace path data and then call MarkShapeChanged; BuildLocalShape reads the stored paths
 * and splits each into pieces.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    paths_ = std::move(paths);
    MarkShapeChanged();
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D '" + gameObject().name() + "': no path " + std::to_string(index));
        return;
    }
    // Growing leaves empty paths in the gap: with 2 paths, index 4 makes 5, and paths 2 and 3 stay
    // empty until set; BuildLocalShape skips them.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    // Static, so the returned reference stays valid when there are no paths.
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::BuildLocalShape(std::vector<ShapePiece>& pieces) const {
    std::vector<std::vector<Vector2>> convex;
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i].empty()) continue;
        if (!ColliderGeometry::Decompose(paths_[i], convex)) {
            Log::Error("PolygonCollider2D '" + gameObject().name() + "': path " + std::to_string(i) +
                       " is not a simple polygon and is left out");
            // One bad path does not stop the others from giving pieces.
            continue;
        }
        for (auto& corners : convex) {
            ShapePiece piece;
            piece.kind = ShapePiece::Kind::Polygon;
            for (Vector2& p : corners) piece.points.push_back(p + offset());
            pieces.push_back(std::move(piece));
        }
    }
}

}  // namespace engine
