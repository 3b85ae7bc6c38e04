#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset. Under a non-uniform scale it stays a circle, scaled by the larger of
// the x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // A negative radius is refused with an error.
    void SetRadius(float value);

protected:
    void BuildLocalShape(std::vector<ShapePiece>& pieces) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
