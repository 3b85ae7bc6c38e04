#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/content/ComponentType.h"
#include "engine/content/SettingTraits.h"

namespace engine {

// The part of the builder that does not depend on the component type.
class ComponentTypeBuilderBase {
public:
    explicit ComponentTypeBuilderBase(ComponentType& type) : type_(type) {}

    ComponentType& type() const { return type_; }

protected:
    // Copies the settings of an already registered base type (logs an error when there is none).
    void InheritFrom(std::type_index base, std::string_view baseName);
    // Marks the setting added last as required: a content file must give it.
    void RequireLast();

    ComponentType& type_;
    std::string lastField_;
};

// Fills the settings table of component type T. A setting goes through a public field
// (`&T::field`), a getter and setter pair (`&T::color, &T::SetColor`, members of T or of a base) or
// two callables (`[](const T&) { ... }`, `[](T&, V) { ... }`). The value type V of a pair is what
// the getter returns, without const and reference.
template <class T>
class ComponentTypeBuilder : public ComponentTypeBuilderBase {
public:
    using ComponentTypeBuilderBase::ComponentTypeBuilderBase;

    // Takes over every setting of B, a registered base class of T.
    template <class B>
    ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B> needs a base class of the registered type");
        InheritFrom(std::type_index(typeid(B)), TypeName<B>());
        return *this;
    }

    template <class V, class Owner>
    ComponentTypeBuilder& Field(std::string name, V Owner::*member) requires std::is_base_of_v<Owner, T> {
        return Property(
            std::move(name), [member](const T& c) -> const V& { return c.*member; },
            [member](T& c, V value) { c.*member = std::move(value); });
    }

    template <class Getter, class Setter>
    ComponentTypeBuilder& Field(std::string name, Getter getter, Setter setter) {
        return Property(std::move(name), getter, setter);
    }

    ComponentTypeBuilder& Required() {
        RequireLast();
        return *this;
    }

private:
    template <class Getter, class Setter>
    ComponentTypeBuilder& Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        SettingField field;
        field.name = std::move(name);
        lastField_ = field.name;
        field.read = [setter](Component& component, const SettingValue& value, SettingContext& context) {
            T* target = static_cast<T*>(&component);
            SettingTraits<V>::Read(value, context,
                                   [target, setter](V result) { std::invoke(setter, *target, std::move(result)); });
        };
        field.write = [getter](const Component& component, SettingOutput& out, SettingWriteContext& context) {
            SettingTraits<V>::Write(std::invoke(getter, static_cast<const T&>(component)), out, context);
        };
        if constexpr (SettingTraits<V>::isReference) {
            field.remap = [getter, setter](Component& component, const ReferenceMap& map) {
                T& target = static_cast<T&>(component);
                V value = std::invoke(getter, std::as_const(target));
                if (SettingTraits<V>::Remap(value, map)) std::invoke(setter, target, std::move(value));
            };
        }
        type_.AddField(std::move(field));
        return *this;
    }
};

}  // namespace engine
