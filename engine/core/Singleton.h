#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {

// Base of the game's single-instance managers.
// - The first instance made takes the slot, and keeps it until it is freed. Every other instance is
//   known too: once the slot is empty it goes to the first instance made that still lives (one not
//   marked with Destroy, else any), so a manager made while the old one held the slot answers after
//   the old one is gone.
// - Instance() answers the slot, else creates an object named after the type with the component on
//   it; TryInstance() answers the slot or null and never creates.
// - While a scene unloads or the destroy flush runs (Runtime::tearingDown), Instance() creates
//   nothing: a dying object's OnDisable or OnDestroy would otherwise leave a new manager behind in
//   the next scene. With no instance left it throws NullReferenceError, which the runtime logs as the
//   hook's error.
// - A manager kept across scene loads has one instance: when a second one (its scene entered again)
//   asks DontDestroyOnLoad for its object, that object is switched off and destroyed instead, and
//   the first stays.
template <class T>
class Singleton : public Component {
public:
    static T& Instance() {
        if (T* existing = TryInstance()) return *existing;
        const std::string type(TypeName<T>());
        if (Runtime::Current().tearingDown())
            throw NullReferenceError("no " + type + " exists while objects are being destroyed, and none is made now");
        GameObject& object = GameObject::Create(type);
        return object.AddComponent<T>();
    }

    static T* TryInstance() {
        if (!slot_) slot_ = FirstLiving();
        return static_cast<T*>(slot_);
    }

    bool IsSurplusInstance() const final {
        const Scene persistent = Runtime::Current().persistentScene();
        return std::any_of(instances_.begin(), instances_.end(), [&](const Singleton* other) {
            return other != this && !other->isDestroying() && &other->gameObject() != &gameObject() &&
                   other->gameObject().scene() == persistent;
        });
    }

protected:
    // The slot holds the base: while this constructor runs the object is not a T yet.
    Singleton() { Register(); }
    Singleton(const Singleton& other) : Component(other) { Register(); }
    ~Singleton() override {
        std::erase(instances_, this);
        if (slot_ == this) slot_ = nullptr;
    }

private:
    void Register() {
        instances_.push_back(this);
        if (!slot_) slot_ = this;
    }

    static Singleton* FirstLiving() {
        for (Singleton* instance : instances_)
            if (!instance->isDestroying()) return instance;
        return instances_.empty() ? nullptr : instances_.front();
    }

    static inline Singleton* slot_ = nullptr;
    // Every instance alive, in the order they were made.
    static inline std::vector<Singleton*> instances_;
};

}  // namespace engine
