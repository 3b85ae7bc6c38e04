/*
 * Converts values to and from ordered_json through one JsonValue specialization per kind of type,
 * with JsonConvert as the entry for whole values. Compound types recurse: records, vectors and
 * rotations go member by member through ReadMember, lists element by element, down to the scalar
 * readers. A reader that fails throws JsonReadError with an empty path, and each enclosing level
 * adds its own step as the error passes up. Adapters are looked up at the time of conversion, so
 * exporting engine types needs JsonTypeRegiter::Register first.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "persistence/JsonReadError.h"
#include "persistence/JsonRecord.h"
#include "persistence/JsonTypeRegiter.h"

// How one C++ type is written to and read from the save format. Reading is lenient where the
// registered adapters say so (JsonTypeRegiter) and strict elsewhere: a value of the wrong kind throws
// JsonReadError. A missing or null member leaves the field as it was (its default).
//
// The primary template hands the type to the plain serializer (nlohmann's to_json/from_json);
// records (JsonRecord.h) go through the functions their ESCAPE_RECORD line defines.
template <class T>
struct JsonValue {
    static void Write(nlohmann::ordered_json& json, const T& value) { json = value; }
    static void Read(const nlohmann::ordered_json& json, T& value) {
        try {
            json.get_to(value);
        } catch (const nlohmann::ordered_json::exception& error) {
            // nlohmann's exceptions become JsonReadError here; ReadMember and the list reader
            // catch only that type and could not add the place otherwise.
            throw JsonReadError("", error.what());
        }
    }
};

namespace JsonDetail {

// The path starts empty and grows outward: a bad count in the third room becomes "count", then
// "[2].count" from the list, then "rooms[2].count".
[[noreturn]] inline void Mismatch(const char* expected, const nlohmann::ordered_json& json) {
    throw JsonReadError("", std::string("expected ") + expected + ", found " + json.type_name());
}

[[noreturn]] inline void NoExporter(const char* type) {
    throw std::logic_error(std::string("no JSON exporter for ") + type + " (JsonTypeRegiter::Register installs it)");
}

// Fields change one by one as they are read, so when a later member throws, earlier ones already
// hold their new values. FromJson reads into a local, so its caller never sees such a half-read
// value.
template <class T>
void ReadMember(const nlohmann::ordered_json& json, const char* key, T& value) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return;
    try {
        JsonValue<T>::Read(*found, value);
    } catch (const JsonReadError& error) {
        throw error.Within(key);
    }
}

}  // namespace JsonDetail

// JSON numbers are refused: the string "1" reads as true once the adapter is installed, while the
// number 1 throws.
template <>
struct JsonValue<bool> {
    static void Write(nlohmann::ordered_json& json, bool value) { json = value; }
    static void Read(const nlohmann::ordered_json& json, bool& value) {
        const JsonAdapters& adapters = JsonTypeRegiter::adapters();
        if (json.is_boolean())
            value = json.get<bool>();
        else if (json.is_string() && adapters.stringToBool)
            value = adapters.stringToBool(json.get_ref<const std::string&>());
        else
            JsonDetail::Mismatch("a boolean", json);
    }
};

// Every integer type but bool. A number outside the type's range is an error; a string is read by
// the string-to-int adapter, whose 0 stands for anything it cannot read.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonValue<T> {
    static void Write(nlohmann::ordered_json& json, T value) { json = value; }
    static void Read(const nlohmann::ordered_json& json, T& value) {
        const JsonAdapters& adapters = JsonTypeRegiter::adapters();
        // Tested first because is_number_integer is also true for unsigned numbers:
        // 18446744073709551615 fetched as int64_t would turn into -1 and pass the range check of a
        // signed type.
        if (json.is_number_unsigned())
            value = Checked(json.get<std::uint64_t>(), json);
        else if (json.is_number_integer())
            value = Checked(json.get<std::int64_t>(), json);
        else if (json.is_string() && adapters.stringToInt)
            value = FromString(adapters.stringToInt(json.get_ref<const std::string&>()));
        else
            JsonDetail::Mismatch("an integer", json);
    }

private:
    template <class N>
    static T Checked(N number, const nlohmann::ordered_json& json) {
        // in_range compares the mathematical values without converting signs, so -1 is refused for
        // an unsigned T and 300 for uint8_t.
        if (!std::in_range<T>(number)) throw JsonReadError("", json.dump() + " is out of range");
        return static_cast<T>(number);
    }
    // Text is treated more gently than numbers: for uint8_t the string "300" reads as 0, where the
    // number 300 throws.
    static T FromString(int number) { return std::in_range<T>(number) ? static_cast<T>(number) : T{}; }
};

// Enumerations are their numeric value.
template <class T>
requires std::is_enum_v<T>
struct JsonValue<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Write(nlohmann::ordered_json& json, T value) { json = static_cast<Underlying>(value); }
    static void Read(const nlohmann::ordered_json& json, T& value) {
        // Checked before delegating, since the integer reader would also accept strings through
        // its adapter; an enum stored as "2" is therefore an error.
        if (!json.is_number_integer()) JsonDetail::Mismatch("an integer", json);
        Underlying number{};
        JsonValue<Underlying>::Read(json, number);
        // Only the underlying type's range has been checked, so the number may match none of the
        // enumerators.
        value = static_cast<T>(number);
    }
};

// Must stay declared before the vector and rotation types, whose ReadMember calls instantiate
// JsonValue<float>.
template <>
struct JsonValue<float> {
    static void Write(nlohmann::ordered_json& json, float value) {
        const JsonAdapters& adapters = JsonTypeRegiter::adapters();
        json = adapters.floatToNumber ? adapters.floatToNumber(value) : static_cast<double>(value);
    }
    static void Read(const nlohmann::ordered_json& json, float& value) {
        // Integers pass too, so 2 reads as 2.0; strings are refused, as no adapter turns text into
        // a float.
        if (!json.is_number()) JsonDetail::Mismatch("a number", json);
        const JsonAdapters& adapters = JsonTypeRegiter::adapters();
        const double number = json.get<double>();
        value = adapters.numberToFloat ? adapters.numberToFloat(number) : static_cast<float>(number);
    }
};

// An infinite or NaN value becomes null when nlohmann dumps it to text, and ReadMember then leaves
// the field at its default.
template <>
struct JsonValue<double> {
    static void Write(nlohmann::ordered_json& json, double value) { json = value; }
    static void Read(const nlohmann::ordered_json& json, double& value) {
        if (!json.is_number()) JsonDetail::Mismatch("a number", json);
        value = json.get<double>();
    }
};

template <>
struct JsonValue<std::string> {
    static void Write(nlohmann::ordered_json& json, const std::string& value) { json = value; }
    // With the adapter installed, numbers are taken as text: 42 becomes "42" and 1.5 becomes
    // "1.5". Without it they throw, as booleans do in either case.
    static void Read(const nlohmann::ordered_json& json, std::string& value) {
        const JsonAdapters& adapters = JsonTypeRegiter::adapters();
        if (json.is_string())
            value = json.get<std::string>();
        else if (json.is_number_integer() && adapters.intToString)
            value = FitsLongLong(json) ? adapters.intToString(json.get<long long>())
                                       : std::to_string(json.get<std::uint64_t>());
        else if (json.is_number_float() && adapters.intToString)
            value = json.dump();
        else
            JsonDetail::Mismatch("a string", json);
    }

private:
    // Unsigned numbers above 9223372036854775807 do not fit the adapter's long long parameter and
    // go through std::to_string instead; signed ones are stored as int64_t and fit.
    static bool FitsLongLong(const nlohmann::ordered_json& json) {
        return !json.is_number_unsigned() || std::in_range<long long>(json.get<std::uint64_t>());
    }
};

// Vectors and rotations are read back member by member; a missing member keeps its value.
template <>
struct JsonValue<engine::Vector3> {
    static void Write(nlohmann::ordered_json& json, const engine::Vector3& value) {
        // The slot is a null function pointer until registration, so it is tested before the call.
        // Reading needs no slot.
        if (!JsonTypeRegiter::adapters().vector3ToJson) JsonDetail::NoExporter("Vector3");
        JsonTypeRegiter::adapters().vector3ToJson(json, value);
    }
    static void Read(const nlohmann::ordered_json& json, engine::Vector3& value) {
        if (!json.is_object()) JsonDetail::Mismatch("an object", json);
        // Reading {"y": 2} into (1, 5, 3) gives (1, 2, 3).
        JsonDetail::ReadMember(json, "x", value.x);
        JsonDetail::ReadMember(json, "y", value.y);
        JsonDetail::ReadMember(json, "z", value.z);
    }
};

template <>
struct JsonValue<engine::Vector2> {
    static void Write(nlohmann::ordered_json& json, const engine::Vector2& value) {
        if (!JsonTypeRegiter::adapters().vector2ToJson) JsonDetail::NoExporter("Vector2");
        JsonTypeRegiter::adapters().vector2ToJson(json, value);
    }
    static void Read(const nlohmann::ordered_json& json, engine::Vector2& value) {
        // Only x and y are looked up, so the z of a stored Vector3 would be ignored.
        if (!json.is_object()) JsonDetail::Mismatch("an object", json);
        JsonDetail::ReadMember(json, "x", value.x);
        JsonDetail::ReadMember(json, "y", value.y);
    }
};

template <>
struct JsonValue<engine::Quaternion> {
    static void Write(nlohmann::ordered_json& json, const engine::Quaternion& value) {
        if (!JsonTypeRegiter::adapters().quaternionToJson) JsonDetail::NoExporter("Quaternion");
        JsonTypeRegiter::adapters().quaternionToJson(json, value);
    }
    static void Read(const nlohmann::ordered_json& json, engine::Quaternion& value) {
        if (!json.is_object()) JsonDetail::Mismatch("an object", json);
        // The four components are taken as stored, with no normalising.
        JsonDetail::ReadMember(json, "x", value.x);
        JsonDetail::ReadMember(json, "y", value.y);
        JsonDetail::ReadMember(json, "z", value.z);
        JsonDetail::ReadMember(json, "w", value.w);
    }
};

// Scene-object references are written as {"name": ...} and not restored: reading leaves the field
// as it is, and the owner looks the object up by name if it needs it back.
template <>
struct JsonValue<engine::GameObject*> {
    static void Write(nlohmann::ordered_json& json, const engine::GameObject* value) {
        if (!JsonTypeRegiter::adapters().gameObjectToJson) JsonDetail::NoExporter("GameObject");
        // An object being destroyed is passed on as null, so it is written as kNullObjectName and
        // not under its own name.
        JsonTypeRegiter::adapters().gameObjectToJson(json, value && !value->isDestroying() ? value : nullptr);
    }
    // In a list each element stays the null pointer it was created as: three stored references
    // come back as three nulls.
    static void Read(const nlohmann::ordered_json&, engine::GameObject*&) {}
};

template <>
struct JsonValue<engine::Ref<engine::GameObject>> {
    static void Write(nlohmann::ordered_json& json, const engine::Ref<engine::GameObject>& value) {
        JsonValue<engine::GameObject*>::Write(json, value.get());
    }
    static void Read(const nlohmann::ordered_json&, engine::Ref<engine::GameObject>&) {}
};

// type_index has no default constructor, so a record must initialise such a field itself, and
// lists of it cannot be read: the list reader needs T{}.
template <>
struct JsonValue<std::type_index> {
    static void Write(nlohmann::ordered_json& json, std::type_index value) {
        if (!JsonTypeRegiter::adapters().typeToName) JsonDetail::NoExporter("type descriptors");
        json = JsonTypeRegiter::adapters().typeToName(value);
    }
    static void Read(const nlohmann::ordered_json& json, std::type_index& value) {
        if (!json.is_string() || !JsonTypeRegiter::adapters().nameToType) JsonDetail::Mismatch("a type name", json);
        const std::string& name = json.get_ref<const std::string&>();
        const std::optional<std::type_index> type = JsonTypeRegiter::adapters().nameToType(name);
        // A name is found only if its type went through AddKnownType.
        if (!type) throw JsonReadError("", "unknown type \"" + name + "\"");
        value = *type;
    }
};

// Lists replace their whole content; a null element reads as the element type's default.
template <class T, class Allocator>
struct JsonValue<std::vector<T, Allocator>> {
    static void Write(nlohmann::ordered_json& json, const std::vector<T, Allocator>& value) {
        // Set to an array even when value is empty: [] reads back as an empty list, whereas a null
        // member would leave the old content in place.
        json = nlohmann::ordered_json::array();
        for (const T& element : value) JsonValue<T>::Write(json.emplace_back(), element);
    }
    static void Read(const nlohmann::ordered_json& json, std::vector<T, Allocator>& value) {
        if (!json.is_array()) JsonDetail::Mismatch("an array", json);
        // Collected apart and moved in at the end, so an error in one element leaves value
        // untouched.
        std::vector<T, Allocator> elements;
        elements.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T element{};
            try {
                if (!json[i].is_null()) JsonValue<T>::Read(json[i], element);
            } catch (const JsonReadError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
    }
};

// Any JSON, kept as it is.
template <>
struct JsonValue<nlohmann::ordered_json> {
    static void Write(nlohmann::ordered_json& json, const nlohmann::ordered_json& value) { json = value; }
    // A null record member does not arrive here, because ReadMember has already returned.
    static void Read(const nlohmann::ordered_json& json, nlohmann::ordered_json& value) { value = json; }
};

// Whole values to JSON and back, through the adapters above.
struct JsonConvert {
    template <class T>
    static nlohmann::ordered_json ToJson(const T& value) {
        nlohmann::ordered_json json;
        JsonValue<T>::Write(json, value);
        return json;
    }

    // Nullopt for a JSON null (unless T is JSON itself); JsonReadError when the JSON does not fit T.
    template <class T>
    static std::optional<T> FromJson(const nlohmann::ordered_json& json) {
        if (json.is_null() && !std::is_same_v<T, nlohmann::ordered_json>) return std::nullopt;
        // Starting from T{} lets members absent from the JSON keep the type's defaults, and
        // requires T to be default-constructible.
        T value{};
        JsonValue<T>::Read(json, value);
        return value;
    }
};
