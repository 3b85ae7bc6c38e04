#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

class Component;

// The methods animation events may call: a component type registers each by name once, at start-up
// beside its settings. An event calls the method on every component of the animator's object whose
// type (or a base of it) registered that name; a name nobody registered is never looked up in the
// component's code, so content cannot reach anything the game did not offer.
class AnimationEvents {
public:
    template <class T>
    static void Register(std::string name, std::function<void(T&, const AnimationEvent&)> method) {
        Add(
            std::move(name), [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            [method = std::move(method)](Component& component, const AnimationEvent& event) {
                method(static_cast<T&>(component), event);
            });
    }

    // Whether any component type registered `name`.
    static bool IsRegistered(std::string_view name);
    // Whether `component` has a method registered as `name`.
    static bool Handles(const Component& component, std::string_view name);
    // Calls the method `event` names on `component`; false when its type has none.
    static bool Call(Component& component, const AnimationEvent& event);

private:
    static void Add(std::string name, std::function<bool(const Component&)> accepts,
                    std::function<void(Component&, const AnimationEvent&)> call);
};

}  // namespace engine
