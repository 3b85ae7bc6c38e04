/*
 * Holds a body's settings in fields and passes them on to a Box2D body while the physics world has
 * given it one. OnEnable and OnDisable register it with the world and remove it, and without a
 * body the setters just keep their value. Velocities and pose are read from the Box2D body while
 * it exists, since simulation changes them there, and from the fields or the transform otherwise.
 * Angles are degrees here and radians in Box2D, so they are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which then counts as dynamic.
    return b2_dynamicBody;
}

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Velocities go through the accessors, so copying a moving body takes its current speed rather
// than the last one set. The world, record and body pointers are not copied: they stay null until
// the copy registers itself.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType_(other.bodyType_),
      simulated_(other.simulated_),
      freezeRotation_(other.freezeRotation_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      linearDrag_(other.linearDrag_),
      angularDrag_(other.angularDrag_) {}

// The world is told, so that it does not go on using a destroyed component.
Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Forget(*this);
}

// The fields are updated before the world is told, so BodyChanged already sees the new type and,
// for a static body, zero velocities.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = {0, 0};
        angularVelocity_ = 0;
    }
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody2D::SetSimulated(bool value) {
    if (simulated_ == value) return;
    simulated_ = value;
    if (world_) world_->BodyChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
    if (!Finite(value)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the velocity must be finite");
        return;
    }
    // Keeps the rule that a static body has zero velocity; the call is ignored without an error.
    if (bodyType_ == RigidbodyType2D::Static) return;
    velocity_ = value;
    if (body_) body_->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the angular velocity must be finite");
        return;
    }
    if (bodyType_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond;
    // Box2D takes radians per second: 180 degrees becomes about 3.14.
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::SetGravityScale(float value) {
    if (!std::isfinite(value)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the gravity scale must be finite");
        return;
    }
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negated comparison so that NaN fails it too; infinity needs the second test.
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the mass must be more than zero, not " +
                   std::to_string(value));
        return;
    }
    mass_ = value;
    // Without a dynamic body this does nothing, and mass_ just waits for a later ApplyMass.
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float value) {
    // NaN compares false with everything, so this form refuses it along with negative values.
    if (!(value >= 0)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the drag must be zero or more");
        return;
    }
    linearDrag_ = value;
    if (body_) body_->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    if (!(value >= 0)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the angular drag must be zero or more");
        return;
    }
    angularDrag_ = value;
    if (body_) body_->SetAngularDamping(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_) {
        // Box2D recomputes the mass from the shapes when this flag changes, so the set mass has to
        // be put back afterwards.
        body_->SetFixedRotation(value);
        ApplyMass();
    }
}

Vector2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? glm::degrees(body_->GetAngle()) : transform().eulerAngles().z; }

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the force must be finite");
        return;
    }
    // Nothing is stored for later: a force given while there is no body is lost. The true passed
    // below wakes a sleeping body, which would otherwise not react.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
    if (!Finite(force) || !Finite(position)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the force and its position must be finite");
        return;
    }
    // Passing this check also means the body is registered, which is what lets world_ be used
    // below without a null test.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The point is in world space as the transforms stand now.
    world_->SyncTransforms();
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the torque must be finite");
        return;
    }
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody2D '" + gameObject().name() + "': the position must be finite");
        return;
    }
    // A registered, simulated body is handed to the world, so its transform is not written here.
    // Otherwise the transform jumps there at once and keeps its z.
    if (world_ && simulated_) {
        world_->MoveBody(*this, position);
        return;
    }
    // Out of the simulation there is nothing to sweep through.
    Vector3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::For(Runtime::Current()).Register(*this); }

void Rigidbody2D::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// Mass is left out because it depends on the shapes attached to the body; ApplyMass handles it
// separately.
void Rigidbody2D::ApplyTo(b2Body& body) const {
    body.SetType(ToB2(bodyType_));
    body.SetGravityScale(gravityScale_);
    body.SetLinearDamping(linearDrag_);
    body.SetAngularDamping(angularDrag_);
    body.SetFixedRotation(freezeRotation_);
    body.SetEnabled(simulated_);
}

void Rigidbody2D::ApplyMass() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' own mass, so that scaling is not applied on top of an earlier
    // result.
    body_->ResetMassData();
    b2MassData data;
    // Inertia grows in proportion to mass, so it is scaled by the same factor: shapes with mass 4
    // and inertia 2 under a set mass of 1 give 2 * (1 / 4) = 0.5. This must happen before
    // data.mass is overwritten. Shapes without mass give zero inertia and a centre at the body's
    // origin.
    body_->GetMassData(&data);
    // The shapes give the centre and the spread of the mass; the body's mass is the set one.
    data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : 0;
    if (data.mass <= 0) data.center.SetZero();
    data.mass = mass_;
    body_->SetMassData(&data);
}

}  // namespace engine
