#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A textured polyline through world points (wires the player draws); with useWorldSpace off the
// points are in the object's local space.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points, fills new ones with zero; throws std::invalid_argument when negative.
    void SetPositionCount(int count);
    // Both throw std::out_of_range unless 0 <= index < positionCount().
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    // Replaces every point (the count becomes the number given).
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    bool useWorldSpace_ = true;
};

}  // namespace engine
