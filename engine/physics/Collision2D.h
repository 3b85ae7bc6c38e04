#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point where two colliders touch. The normal points away from the other collider, towards
// the collider that receives the report.
struct ContactPoint2D {
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    // Negative when the shapes overlap.
    float separation = 0;
};

// What a collision report tells the receiving collider's components: `collider` is the other
// collider, `otherCollider` the receiving one. The pointers are valid during the call only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    // The other collider's body, or null when it is static.
    Rigidbody2D* rigidbody = nullptr;
    // The other body's velocity minus the receiving one's, as the report is made (after the step).
    Vector2 relativeVelocity{0, 0};
    // Empty in an exit report.
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const;
};

}  // namespace engine
