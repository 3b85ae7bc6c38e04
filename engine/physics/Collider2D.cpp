/*
 * Holds the settings common to the colliders and connects them to the physics world. Changes raise
 * a version number, and the local outline is rebuilt from the subclass only when it is next read
 * and its version is behind. Enabling registers the collider with the current runtime's world;
 * while world_ is null, there is no attached body and point tests fail.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// The registration and cached geometry are not copied: the copy starts outside any world and
// builds its own outline.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset_(other.offset_), material_(other.material_), isTrigger_(other.isTrigger_) {}

Collider2D::~Collider2D() {
    // The subclass part is already destroyed here, so BuildLocalShape must not be reached from
    // this call.
    if (world_) world_->Forget(*this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    MarkShapeChanged();
}

void Collider2D::SetOffset(const Vector2& value) {
    if (offset_ == value) return;
    offset_ = value;
    MarkShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    if (!(material.friction >= 0) || !(material.bounciness >= 0)) {
        Log::Error("Collider2D '" + gameObject().name() + "': friction and bounciness must be zero or more, not " +
                   std::to_string(material.friction) + " and " + std::to_string(material.bounciness));
        return;
    }
    // Setting an equal material leaves the version alone and so causes no rebuild.
    if (material_ == material) return;
    material_ = material;
    MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() { ++shapeVersion_; }

const ColliderGeometry& Collider2D::localGeometry() const {
    // The versions start at 1 and 0, so the first read always builds.
    if (localVersion_ != shapeVersion_) {
        std::vector<ShapePiece> pieces;
        BuildLocalShape(pieces);
        local_ = ColliderGeometry(std::move(pieces));
        localVersion_ = shapeVersion_;
    }
    return local_;
}

ColliderGeometry Collider2D::worldGeometry() const {
    // Computed anew on each call, so a moved transform needs no version change.
    return localGeometry().Transformed(transform().localToWorldMatrix());
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return world_ ? world_->AttachedBody(*this) : nullptr; }

Bounds2D Collider2D::bounds() const {
    if (!world_) {
        Vector3 p = transform().position();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    return worldGeometry().bounds();
}

bool Collider2D::OverlapPoint(const Vector2& point) const { return world_ && worldGeometry().Contains(point); }

void Collider2D::OnEnable() { PhysicsWorld2D::For(Runtime::Current()).Register(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider2D::OnTransformParentChanged() {
    if (world_) world_->Reattach(*this);
}

}  // namespace engine
