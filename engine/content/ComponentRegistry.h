#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/content/ComponentTypeBuilder.h"
#include "engine/core/GameObject.h"

namespace engine {

// Every component type that content files can name, with its settings table. A type registers
// once, in a few lines, through the typed builder:
//
//     ComponentRegistry::Register<Door>("Door")
//         .Field("locked", &Door::locked)                          // a public field
//         .Field("key", &Door::keyId, &Door::SetKeyId).Required()  // getter and setter
//         .Field("button", &Door::button);                         // Ref<Button>: a path in the tree
//
// The engine's own components are registered before the first lookup. Registering a name again
// replaces its table (earlier ComponentType pointers for that name are then stale); a class
// registered under a second name is found by type under the newest one. Lookups by C++ type find
// the exact dynamic type of a component: a subclass that should load or re-point settings of its
// own registers itself (Base<B>() takes over B's table).
class ComponentRegistry {
public:
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType::Factory factory = nullptr;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            factory = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        ComponentType::InstanceTest isInstance = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
        return ComponentTypeBuilder<T>(Add(std::make_unique<ComponentType>(std::move(name), typeid(T), factory,
                                                                           isInstance)));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    template <class T>
    static const ComponentType* Find() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of a component's exact class, or null.
    static const ComponentType* FindFor(const Component& component);

    // Re-points the registered reference settings of a cloned component; does nothing for
    // unregistered types. The runtime calls it for every component of a clone.
    static void RemapReferences(Component& component, const ReferenceMap& map);

private:
    static ComponentType& Add(std::unique_ptr<ComponentType> type);
};

}  // namespace engine
