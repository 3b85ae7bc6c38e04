#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

namespace detail {
struct BodyRecord;
}

// Dynamic bodies move under gravity, forces and contacts; kinematic bodies move only by their
// velocity (or MovePosition) and push dynamic ones; static bodies do not move.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a continuous force in newtons, applied over the next step. Impulse: a change of momentum
// applied at once.
enum class ForceMode2D { Force, Impulse };

// Makes the colliders on its object and below it one body that the physics world moves. After
// each step the body's pose is written to the transform (the x and y of its position and its turn
// about z; z and the turns about x and y are kept); a transform the game moves is picked up before
// the next step. Settings made while the body is not in a world (disabled, inactive) are kept and
// apply when it joins one. Disabling the component or clearing `simulated` takes the body and its
// colliders out of the simulation, the queries and the pointer raycasts.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Switching to static stops the body (its velocities become zero).
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    // World units per second.
    Vector2 velocity() const;
    void SetVelocity(const Vector2& value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    // The body's mass (1 by default), whatever its shapes; a non-positive mass is refused with an
    // error. Static and kinematic bodies act as infinitely heavy.
    float mass() const { return mass_; }
    void SetMass(float value);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    // The body's position and angle (degrees) in the physics world.
    Vector2 position() const;
    float rotation() const;

    // Forces only move dynamic bodies; on others they are ignored.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    // Applied at a world point, so it also turns the body.
    void AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to a world position during the next step, sweeping through what lies between
    // (so a kinematic body pushes and reports what it passes).
    void MovePosition(const Vector2& position);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    // Writes the settings into the Box2D body.
    void ApplyTo(b2Body& body) const;
    void ApplyMass() const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    Vector2 velocity_{0, 0};
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    // Set by the physics world while the body is registered with it.
    PhysicsWorld2D* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
    b2Body* body_ = nullptr;
};

}  // namespace engine
