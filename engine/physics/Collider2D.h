#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

namespace detail {
struct ColliderRecord;
}

// How a collider's surface slides and bounces. Two touching colliders use the geometric mean of
// their frictions and the larger of their bouncinesses.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// Base of the 2D colliders. A collider takes part in physics, queries and pointer raycasts while
// it is enabled on an active object. It belongs to the nearest Rigidbody2D on its object or its
// parents (found when it is enabled or its object changes parent); without one it is static. Its
// shape follows the object's full world transform projected onto the xy plane, so position, z
// rotation and scale (a negative one mirrors) all apply; the physics world picks up a moved
// transform before each step and each query.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // In the object's local space, before its scale and rotation.
    Vector2 offset() const { return offset_; }
    void SetOffset(const Vector2& value);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    // A negative friction or bounciness is refused with an error.
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float friction() const { return material_.friction; }
    void SetFriction(float value) { SetSharedMaterial({value, material_.bounciness}); }
    float bounciness() const { return material_.bounciness; }
    void SetBounciness(float value) { SetSharedMaterial({material_.friction, value}); }

    // The body this collider moves with, or null for a static collider (also while disabled).
    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around the shape (empty at the object's position while disabled).
    Bounds2D bounds() const;
    // Whether the world point lies inside the shape; false while disabled or inactive.
    bool OverlapPoint(const Vector2& point) const;

    // The shape in world units through the object's current transform.
    ColliderGeometry worldGeometry() const;
    // Counts changes of the shape and settings, so the physics world knows when to rebuild.
    uint32_t shapeVersion() const { return shapeVersion_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    // The outline in the object's local space, offset included.
    virtual void BuildLocalShape(std::vector<ShapePiece>& pieces) const = 0;
    // Settings changed: the shape is rebuilt before the next step or query.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld2D;

    const ColliderGeometry& localGeometry() const;

    Vector2 offset_{0, 0};
    PhysicsMaterial2D material_;
    bool isTrigger_ = false;
    uint32_t shapeVersion_ = 1;
    mutable uint32_t localVersion_ = 0;
    mutable ColliderGeometry local_;
    // Set by the physics world while the collider is registered with it.
    PhysicsWorld2D* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
