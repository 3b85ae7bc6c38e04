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
        if (instance_) return *instance_;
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
    static T* TryInstance() { return instance_; }

protected:
    Singleton() {
        if (!instance_) instance_ = static_cast<T*>(this);
    }
    Singleton(const Singleton& other) : Component(other) {
        if (!instance_) instance_ = static_cast<T*>(this);
    }
    ~Singleton() override {
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
