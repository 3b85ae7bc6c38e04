#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// The conversions of the save format that the plain serializer does not make: engine value types,
// scene-object references, type descriptors and the lenient readings of strings and numbers. Each
// slot is empty until its registration runs; an empty slot leaves the serializer strict (a string
// where an int stands fails) or, for an export, makes writing that type fail.
struct JsonAdapters {
    std::string (*typeToName)(std::type_index type) = nullptr;
    std::optional<std::type_index> (*nameToType)(std::string_view name) = nullptr;
    double (*floatToNumber)(float value) = nullptr;
    float (*numberToFloat)(double value) = nullptr;
    void (*vector3ToJson)(nlohmann::ordered_json& json, const engine::Vector3& value) = nullptr;
    void (*vector2ToJson)(nlohmann::ordered_json& json, const engine::Vector2& value) = nullptr;
    void (*quaternionToJson)(nlohmann::ordered_json& json, const engine::Quaternion& value) = nullptr;
    // Null when the object is missing or being destroyed.
    void (*gameObjectToJson)(nlohmann::ordered_json& json, const engine::GameObject* object) = nullptr;
    int (*stringToInt)(std::string_view text) = nullptr;
    bool (*stringToBool)(std::string_view text) = nullptr;
    std::string (*intToString)(long long value) = nullptr;
};

// Installs the game's exporters and importers into the serializer. Register() runs every step in
// order; running it again installs the same functions and changes nothing else. Steps that convert
// the same pair of types replace each other: the string-to-int rule in force is RegisterStringToInt's
// (text that is not an integer reads as 0), which replaces RegisterEmptyToZero's.
class JsonTypeRegiter {
public:
    static void Register();
    // Type descriptors (std::type_index) are written as the type's full name and read back by
    // looking the name up among the known types: the basic field types and every record type.
    static void RegiterType();

    // Makes a type descriptor readable by its full name. Record types are added by the ESCAPE_RECORD
    // line in their source.
    static bool AddKnownType(std::type_index type);
    // The full (namespace-qualified, demangled) name of a type.
    static std::string FullNameOf(std::type_index type);

    // The conversions in force.
    static const JsonAdapters& adapters() { return adapters_; }
    // Empties every slot (the plain serializer), as before the first Register().
    static void Unregister() { adapters_ = {}; }

    // The text of a scene-object reference that is null or destroyed.
    static constexpr std::string_view kNullObjectName = "Prefab为Null";

private:
    static void RegisterFloat();
    static void RegisterVector3();
    static void RegisterVector2();
    static void RegisterQuaternion();
    static void RegisterGameObject();
    static void RegisterEmptyToZero();
    static void RegisterBool();
    static void RegisterStringToInt();
    static void RegisterIntToString();

    static inline JsonAdapters adapters_;
};
