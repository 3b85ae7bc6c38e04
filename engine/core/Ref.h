#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/ObjectRegistry.h"

namespace engine {

// Thrown when code calls through a handle whose target is gone: the engine's null reference.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A checked handle to an engine object. It reads as null once its target has been freed, so code
// that keeps other objects never dangles; calling through a null handle throws NullReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), id_(target ? AsObject(target)->id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : Ref(other.get()) {}

    T* get() const { return ObjectRegistry::IsAlive(id_) ? target_ : nullptr; }
    explicit operator bool() const { return ObjectRegistry::IsAlive(id_); }
    operator T*() const { return get(); }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    ObjectId id() const { return id_; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    static const Object* AsObject(const T* target) { return target; }

    T& Checked() const {
        T* target = get();
        if (!target) throw NullReferenceError("the object behind this reference has been destroyed");
        return *target;
    }

    T* target_ = nullptr;
    ObjectId id_;
};

// True when the handle's target exists and has not been marked for destruction.
template <class T>
bool IsUsable(const Ref<T>& ref) {
    T* target = ref.get();
    return target && !target->isDestroying();
}

}  // namespace engine
