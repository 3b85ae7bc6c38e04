#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Runtime;

// The 2D physics world of one runtime, over Box2D. It is made with the runtime's first use of
// physics, steps in the runtime's FixedStep phase at fixedDeltaTime (before the components'
// FixedUpdate), and adds a Physics2DRaycaster to the runtime's event system. It is replaced when a
// later runtime asks for it. Game code uses it through Physics2D, colliders and bodies.
//
// Transforms: before each step and each query, every registered collider and body whose world
// matrix differs from the one last seen is picked up (an idle collider costs a comparison of its
// transform's world version).
//
// Reports: after each step the touching pairs are compared with those of the step before, and each
// pair that began, went on or ended is reported once to the enabled components on both colliders'
// objects (and on their bodies' objects when those differ): OnTriggerEnter2D/Stay2D/Exit2D when
// either collider is a trigger, OnCollisionEnter2D/Stay2D/Exit2D otherwise. Reports are never made
// inside Box2D's callbacks. Box2D only finds contacts where one body is dynamic; overlaps with a
// trigger are also found between any other colliders (static ones without a body, kinematic or
// static bodies: a dragged trigger against walls) by a shape test of the colliders that moved. Solid
// colliders with no dynamic body between them do not report collisions. When a collider is disabled,
// its object becomes inactive or it is destroyed, the pairs it was in are reported as exits at once.
//
// Order of "first": query results and pointer hits at a point come front to back: the higher
// sorting layer id, then the higher sorting order of the Renderer on the collider's object (none
// counts as 0, 0), then the smaller world z (nearer the camera, which looks along +z), then the
// collider registered last (enabled most recently) first.
class PhysicsWorld2D {
public:
    static constexpr int kAllLayers = ~0;
    // Contacts closing slower than this (world units per second) do not bounce, so resting bodies
    // settle; faster ones bounce by the larger bounciness of the two colliders.
    static constexpr float kBounceThreshold = 0.1f;
    // A ray of infinite distance is cast this far.
    static constexpr float kMaxRayDistance = 100000;

    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D& Current();
    static PhysicsWorld2D& For(Runtime& runtime);

    Vector2 gravity() const;
    void SetGravity(const Vector2& gravity);

    // One step of `seconds` (the runtime's fixed steps call it).
    void Simulate(float seconds);
    // Picks up the transforms moved since the last look.
    void SyncTransforms();

    // ---- queries (layerMask: bits of GameObject::layer; triggers included) ----
    std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius, int layerMask = kAllLayers);
    // A box of `size` centred on `center`, turned by `angle` degrees.
    std::vector<Collider2D*> OverlapBoxAll(const Vector2& center, const Vector2& size, float angle,
                                           int layerMask = kAllLayers);
    // Nearest first; a collider the ray starts in is hit at distance 0.
    std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         int layerMask = kAllLayers);
    // The colliders found, front to back as the header explains.
    void SortFrontToBack(std::vector<Collider2D*>& colliders) const;

    size_t colliderCount() const;
    size_t bodyCount() const;

    // ---- used by the components ----
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // A collider freed without being disabled first: forget it without reports.
    void Forget(Collider2D& collider);
    // The collider's object changed parent: it may belong to another body now.
    void Reattach(Collider2D& collider);
    Rigidbody2D* AttachedBody(const Collider2D& collider) const;
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Forget(Rigidbody2D& body);
    // The body's type or simulated flag changed.
    void BodyChanged(Rigidbody2D& body);
    // Moves the body to `position` during the next step.
    void MoveBody(Rigidbody2D& body, const Vector2& position);

private:
    struct Impl;

    PhysicsWorld2D();
    void Remove(Collider2D& collider, bool reportExits);

    std::unique_ptr<Impl> impl_;
    uint64_t runtimeSerial_ = 0;
};

}  // namespace engine
