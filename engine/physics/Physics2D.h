#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// The queries and settings of the current runtime's physics world (PhysicsWorld2D). Every query
// takes a layer mask of GameObject::layer bits, sees triggers, skips disabled colliders, inactive
// objects and objects marked for destruction, and picks up moved transforms first. "First" and
// "All" results at a point come front to back in the order PhysicsWorld2D documents.
class Physics2D {
public:
    static constexpr int kAllLayers = PhysicsWorld2D::kAllLayers;

    // World units per second squared; (0, -9.81) by default.
    static Vector2 gravity();
    static void SetGravity(const Vector2& gravity);
    static void SyncTransforms();

    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(const Vector2& center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius, int layerMask = kAllLayers);
    // A box of `size` centred on `center`, turned by `angle` degrees.
    static Collider2D* OverlapBox(const Vector2& center, const Vector2& size, float angle = 0,
                                  int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& center, const Vector2& size, float angle = 0,
                                                  int layerMask = kAllLayers);
    // The nearest hit along the ray (a collider the ray starts in is hit at distance 0), or an
    // empty hit. Equal distances go to the front one.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = kAllLayers);
};

}  // namespace engine
