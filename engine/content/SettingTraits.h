/*
 * Maps a setting's C++ type to the code that reads it from JSON, writes it back and re-points it
 * in a cloned tree, all chosen at compile time. The detail templates sort a type into plain value,
 * enum, list, scene reference or asset; SettingTraits branches on that and calls itself for list
 * elements. Results arrive through a callback, because a path resolves only once the whole tree
 * exists, while values without references are delivered at once. After a reading problem the
 * callback is not called.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/EnumNames.h"
#include "engine/content/SettingContext.h"
#include "engine/content/SettingOutput.h"
#include "engine/content/SettingValue.h"
#include "engine/content/SettingWriteContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/TypeName.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// The object a pointer or handle setting points at: T for T* and Ref<T>, void for anything else.
template <class V>
struct PointeeOf {
    using Type = void;
};
template <class T>
struct PointeeOf<T*> {
    using Type = T;
};
template <class T>
struct PointeeOf<Ref<T>> {
    using Type = T;
};

// is_base_of needs a complete T, so a component class must be defined, not just declared, before a
// setting can point at it.
template <class T>
constexpr bool IsSceneObject = std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>;

// True when AssetTypeOf has a value for T; otherwise the expression is ill-formed, which gives
// false here instead of a compile error.
template <class T>
constexpr bool IsAsset = requires {
    AssetTypeOf<T>::value;
};

template <class V>
struct IsReferenceValue : std::bool_constant<IsSceneObject<typename PointeeOf<V>::Type>> {};
// A list is judged by its elements at any depth: a vector of vectors of GameObject* unwraps twice,
// then tests GameObject.
template <class E>
struct IsReferenceValue<std::vector<E>> : IsReferenceValue<E> {};

template <class V>
constexpr bool IsPlainValue =
    std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, std::string> ||
    std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4> ||
    std::is_same_v<V, Color> || std::is_same_v<V, Rect>;

// Picks what a resolved path gives to a setting of object type T.
template <class T>
T* PickTarget(GameObject* object, Component* component, SettingContext& context) {
    if constexpr (std::is_same_v<T, GameObject>) {
        if (component) {
            context.Fail("names a component, but the setting wants an object");
            return nullptr;
        }
        return object;
    } else {
        if (component) {
            // The cast accepts subclasses, so a path that names a derived component fits a setting
            // of its base type.
            if (T* typed = dynamic_cast<T*>(component)) return typed;
            context.Fail("names a " + TypeNameOf(*component) + ", but the setting wants a " +
                         std::string(TypeName<T>()));
            return nullptr;
        }
        // A path without ":Type" still serves a component setting: "A/B" gives what GetComponent
        // finds on B. The object must not be null here, so call this only after Resolve has
        // returned true.
        if (T* found = object->GetComponent<T>()) return found;
        context.Fail("object \"" + object->name() + "\" has no " + std::string(TypeName<T>()));
        return nullptr;
    }
}

}  // namespace detail

// How a setting of type V is read from a content file and, for references, re-pointed in clones.
// Supported: bool, int, float, std::string, Vector2/3/4, Color, Rect, enums with a name table
// (EnumNames), std::vector of any of these, references to objects and components of the same
// tree (T* or Ref<T>, written as a path, "" or null for none) and assets (Sprite, Material,
// AudioClip, AudioMixer, Texture2D as T* or Ref<T>, written by name, "" or null for none).
template <class V>
struct SettingTraits {
    using Done = std::function<void(V)>;
    using Pointee = typename detail::PointeeOf<V>::Type;

    static constexpr bool isReference = detail::IsReferenceValue<V>::value;

    // Reads `value` and hands the result to `done`, at once or (for references) once the tree is
    // built. On a problem it reports through `context` and never calls `done`.
    static void Read(const SettingValue& value, SettingContext& context, Done done) {
        if constexpr (detail::IsPlainValue<V>) {
            V result{};
            std::string error;
            if (value.Read(result, error)) {
                done(std::move(result));
            } else {
                context.Fail(error);
            }
        } else if constexpr (std::is_enum_v<V>) {
            ReadEnum(value, context, done);
        } else if constexpr (detail::IsVector<V>::value) {
            ReadList(value, context, std::move(done));
        } else if constexpr (detail::IsSceneObject<Pointee>) {
            ReadReference(value, context, std::move(done));
        } else if constexpr (detail::IsAsset<Pointee>) {
            ReadAsset(value, context, done);
        } else {
            // The condition depends on V, so it is checked only when this branch is instantiated;
            // a plain false could fail for supported types as well.
            static_assert(sizeof(V) == 0, "this type cannot be a content setting");
        }
    }

    // Writes `value` in the shape Read reads back.
    static void Write(const V& value, SettingOutput& out, SettingWriteContext& context) {
        if constexpr (detail::IsPlainValue<V>) {
            out.Write(value);
        } else if constexpr (std::is_enum_v<V>) {
            WriteEnum(value, out, context);
        } else if constexpr (detail::IsVector<V>::value) {
            out.WriteEmptyList();
            for (const auto& element : value) {
                // Append can move the slots before this one, so an element is written completely,
                // nested lists included, before the next is added.
                SettingOutput slot = out.Append();
                SettingTraits<typename detail::IsVector<V>::Element>::Write(element, slot, context);
            }
        } else if constexpr (detail::IsSceneObject<Pointee>) {
            const Pointee* target = value;
            std::string path = target ? context.PathOf(*target) : std::string();
            if (path.empty()) {
                out.WriteNull();
            } else {
                out.Write(path);
            }
        } else if constexpr (detail::IsAsset<Pointee>) {
            const Pointee* asset = value;
            if (asset) {
                out.Write(asset->name());
            } else {
                out.WriteNull();
            }
        }
    }

    // Re-points a reference into a cloned tree; true when it changed.
    static bool Remap(V& value, const ReferenceMap& map) {
        if constexpr (detail::IsSceneObject<Pointee>) {
            Pointee* target = value;
            Object* copy = map.Find(target);
            // A target with no copy in the map keeps its old pointer, so the clone goes on sharing
            // it.
            if (!copy) return false;
            value = dynamic_cast<Pointee*>(copy);
            return true;
        } else if constexpr (detail::IsVector<V>::value) {
            bool changed = false;
            // The |= below runs its right side even when changed is already true, so all elements
            // are re-pointed; a short-circuiting || would stop after the first hit.
            for (auto& element : value)
                changed |= SettingTraits<typename detail::IsVector<V>::Element>::Remap(element, map);
            return changed;
        } else {
            return false;
        }
    }

private:
    static void ReadEnum(const SettingValue& value, SettingContext& context, const Done& done) {
        const EnumNames::Table* names = EnumNames::Find<V>();
        if (!names) {
            context.Fail("the enum " + std::string(TypeName<V>()) + " has no name table");
            return;
        }
        int result = 0;
        std::string error;
        if (value.ReadEnum(*names, result, error)) {
            done(static_cast<V>(result));
        } else {
            context.Fail(error);
        }
    }

    // Searches in table order, so when two names share a number the first is written; either one
    // reads back as that number.
    static void WriteEnum(V value, SettingOutput& out, SettingWriteContext& context) {
        if (const EnumNames::Table* names = EnumNames::Find<V>())
            for (const auto& [name, number] : *names)
                if (number == static_cast<int>(value)) {
                    out.Write(name);
                    return;
                }
        context.Fail("the value " + std::to_string(static_cast<int>(value)) + " of " + std::string(TypeName<V>()) +
                     " has no name");
        out.WriteNull();
    }

    // Collects elements that may arrive at different times. `missing` starts at the list's length,
    // each delivered element lowers it, and the one that brings it to 0 hands over the whole list:
    // with three paths it goes 3, 2, 1, 0 as the Later steps run. A failed element never lowers
    // it, so one bad element withholds the whole list and the setting keeps its default.
    static void ReadList(const SettingValue& value, SettingContext& context, Done done) {
        using Element = typename detail::IsVector<V>::Element;
        if (!value.isArray()) {
            context.Fail("expected a list, got " + value.describe());
            return;
        }
        struct Pending {
            V items;
            size_t missing;
            Done done;
        };
        // The items exist at full size from the start, so callbacks can fill their own index in
        // any order. They share Pending because references are filled in after this call has
        // returned.
        auto pending = std::make_shared<Pending>(Pending{V(value.size()), value.size(), std::move(done)});
        // An empty list has no element callback to bring the count to 0, so it is delivered here.
        if (pending->missing == 0) {
            pending->done(std::move(pending->items));
            return;
        }
        for (size_t i = 0; i < value.size(); ++i)
            SettingTraits<Element>::Read(value[i], context, [pending, i](Element element) {
                pending->items[i] = std::move(element);
                if (--pending->missing == 0) pending->done(std::move(pending->items));
            });
    }

    static void ReadReference(const SettingValue& value, SettingContext& context, Done done) {
        std::string path;
        if (!value.isNull()) {
            std::string error;
            if (!value.Read(path, error)) {
                context.Fail("expected a path, got " + value.describe());
                return;
            }
        }
        // A null value left the path empty, so null and "" both mean no reference and need no
        // tree.
        if (path.empty()) {
            done(V(nullptr));
            return;
        }
        // The step outlives this call, so it holds its own copy of the path and owns `done`; it
        // reports through the context it is handed when it runs.
        context.Later([path, done = std::move(done)](SettingContext& later) {
            GameObject* object = nullptr;
            Component* component = nullptr;
            // Resolve and PickTarget report their own failures, so leaving without calling `done`
            // is enough.
            if (!later.Resolve(path, object, component)) return;
            if (Pointee* target = detail::PickTarget<Pointee>(object, component, later)) done(V(target));
        });
    }

    static void ReadAsset(const SettingValue& value, SettingContext& context, const Done& done) {
        std::string name;
        if (!value.isNull()) {
            std::string error;
            if (!value.Read(name, error)) {
                context.Fail("expected an asset name, got " + value.describe());
                return;
            }
        }
        if (name.empty()) {
            done(V(nullptr));
            return;
        }
        Object* asset = context.FindAsset(AssetTypeOf<Pointee>::value, name);
        if (!asset) return;
        if (auto* typed = dynamic_cast<Pointee*>(asset)) {
            done(V(typed));
        } else {
            context.Fail("the asset \"" + name + "\" is not a " + std::string(TypeName<Pointee>()));
        }
    }
};

}  // namespace engine
