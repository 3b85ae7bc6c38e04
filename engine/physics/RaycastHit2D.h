#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// What a ray hit. Reads as false when it hit nothing. The collider pointer is valid until the
// collider is destroyed; keep a Ref<Collider2D> to hold on to it longer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    // Facing the ray; a ray that starts inside a collider hits it at its origin with the normal
    // opposite to the ray's direction.
    Vector2 normal{0, 0};
    float distance = 0;
    // Distance over the ray's length (0 to 1).
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
