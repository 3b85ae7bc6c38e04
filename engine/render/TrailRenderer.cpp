/*
 * Maintains the trail's points once per late frame, dropping expired ones before recording the
 * current position. Because of that order, an object at rest whose last point has just expired
 * gets a fresh one at the same place.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other), time_(other.time_), startWidth_(other.startWidth_), endWidth_(other.endWidth_) {}

void TrailRenderer::LateUpdate() {
    const double now = Runtime::Current().time();
    // Points are in time order, so the expired ones are a prefix.
    auto firstKept =
        std::find_if(points_.begin(), points_.end(), [&](const Point& point) { return now - point.stamp <= time_; });
    points_.erase(points_.begin(), firstKept);

    const Vector3 position = transform().position();
    if (points_.empty() || points_.back().position != position) points_.push_back({position, now});
}

}  // namespace engine
