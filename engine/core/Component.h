#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class ReferenceMap;
class Routine;
class RoutineHandle;
class Transform;
struct Collision2D;

using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

// Which per-frame hooks a component type overrides; the runtime only calls those.
enum FrameHookBits : uint8_t {
    kHookUpdate = 1 << 0,
    kHookLateUpdate = 1 << 1,
    kHookFixedUpdate = 1 << 2,
};

// A piece of behaviour or data attached to a game object. The lifecycle follows component
// engines: Awake when its object first becomes active in the hierarchy, OnEnable each time it
// becomes active and enabled, Start before its first Update, OnDisable each time it stops being
// active and enabled, OnDestroy when it goes (only if it ever woke).
class Component : public Object {
public:
    Component();
    // Copies the component's own settings; the copy is unattached and has run no hooks.
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // The behaviour's own switch; a disabled component gets no hooks but keeps its state.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Shorthands for the same calls on gameObject().
    template <class T>
    T* GetComponent() const;

    // Routines (engine/routine/Routine.h) belong to the component that starts them and stop when it
    // is disabled, its object becomes inactive or it is destroyed. StartRoutine runs the body at
    // once up to its first wait; on a component that is not active and enabled it logs an error and
    // returns a handle that is not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks. Per-frame hooks are only called on types that override them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnTransformParentChanged() {}
    // A particle system on the object, with the stop action Callback, has stopped.
    virtual void OnParticleSystemStopped() {}
    // 2D physics reports (engine/physics/PhysicsWorld2D.h): contacts of the object's colliders, or
    // of the colliders of the body on this object, after a physics step.
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Components that may not be removed or disabled (the transform).
    virtual bool isEssential() const { return false; }
    // A single-instance manager (engine/core/Singleton.h) whose type already has an instance kept
    // across scene loads on another object: DontDestroyOnLoad destroys this one's object instead.
    virtual bool IsSurplusInstance() const { return false; }

    // After a clone: re-point fields that referred into the original tree at the copies.
    virtual void RemapReferences(const ReferenceMap&) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    ComponentCloner cloner_ = nullptr;
    uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int32_t updateSlot_ = -1;
    int32_t lateUpdateSlot_ = -1;
    int32_t fixedUpdateSlot_ = -1;
    int32_t routineCount_ = 0;
};

namespace detail {

// A hook counts as overridden unless &T::Hook still names Component's own member. A hook that is
// not accessible from here is assumed overridden, which is always safe.
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t bits = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kHookUpdate;
    } else {
        bits |= kHookUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    } else {
        bits |= kHookLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    } else {
        bits |= kHookFixedUpdate;
    }
    return bits;
}

template <class T>
ComponentCloner ClonerOf() {
    if constexpr (std::is_copy_constructible_v<T>) {
        return [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    } else {
        return nullptr;
    }
}

}  // namespace detail
}  // namespace engine
