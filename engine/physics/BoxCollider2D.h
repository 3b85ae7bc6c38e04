#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset, with corners rounded by edgeRadius (which grows the
// box outwards by that much).
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // A negative size is refused with an error.
    void SetSize(const Vector2& value);
    float edgeRadius() const { return edgeRadius_; }
    // A negative radius is refused with an error.
    void SetEdgeRadius(float value);

protected:
    void BuildLocalShape(std::vector<ShapePiece>& pieces) const override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
