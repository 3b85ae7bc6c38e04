#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A fading trail behind a moving object: it records the object's world position each late frame
// (a position equal to the newest point is not recorded again) and forgets points older than
// `time` seconds of game time.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        double stamp;  // game time when recorded
    };

    TrailRenderer() = default;
    // Copies the settings; the copy starts with no points, as a newly placed trail does.
    TrailRenderer(const TrailRenderer& other);

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    void Clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;

private:
    std::vector<Point> points_;
    float time_ = 0.3f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.0f;
};

}  // namespace engine
