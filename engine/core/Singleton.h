#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {

// Base of the game's single-instance managers. The first instance created takes the slot;
// Instance() returns it, else finds one in the loaded scenes (inactive ones included), else creates
// an object named after the type with the component on it. The slot is freed when that instance
// is destroyed.
template <class T>
class Singleton : public Component {
public:
    static T& Instance() {
        if (instance_) return static_cast<T&>(*instance_);
        if (Runtime* runtime = Runtime::TryCurrent()) {
            if (T* found = runtime->FindObjectOfType<T>(true)) {
                instance_ = found;
                return *found;
            }
        }
        GameObject& object = GameObject::Create(std::string(TypeName<T>()));
        return object.AddComponent<T>();
    }

    // The registered instance, without finding or creating one (null when there is none).
    static T* TryInstance() { return static_cast<T*>(instance_); }

protected:
    // The slot holds the base: while this constructor runs the object is not a T yet.
    Singleton() {
        if (!instance_) instance_ = this;
    }
    Singleton(const Singleton& other) : Component(other) {
        if (!instance_) instance_ = this;
    }
    ~Singleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline Singleton* instance_ = nullptr;
};

}  // namespace engine
