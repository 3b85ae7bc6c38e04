/*
 * Fills the table of function pointers that JsonValue consults when it reads or writes engine
 * types, type descriptors, strings and numbers. Register runs the steps in order, and each stores
 * one or two captureless functions in the shared adapters_. Beside that table stands a map from
 * full type names to type_index, which record sources add to through AddKnownType during static
 * initialisation, before Register need have run. Type descriptors are written by name and found
 * again through that map.
 */
#include "persistence/JsonTypeRegiter.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace {

using Json = nlohmann::ordered_json;

// A function-local static is built on first use, which static initialisers in other sources may
// reach in any order; a plain global might not exist yet. std::less<> lets a string_view be looked
// up without building a string.
std::map<std::string, std::type_index, std::less<>>& KnownTypes() {
    static std::map<std::string, std::type_index, std::less<>> types;
    return types;
}

// The returned view points into the caller's text and lives no longer than it.
std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal integer with an optional sign and surrounding white space, within the range of int.
std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts a minus but no plus, so the plus is removed first: " +12 " is trimmed to
    // "+12" and gives 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters count as failure, so "12a" yields nullopt although from_chars has read
    // 12 from it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only blank text becomes 0; "abc" throws std::invalid_argument, whereas StringToInt turns both
// into 0.
int EmptyToZero(std::string_view text) {
    if (Trimmed(text).empty()) return 0;
    if (const std::optional<int> value = ParseInt(text)) return *value;
    throw std::invalid_argument("\"" + std::string(text) + "\" is not an integer");
}

int StringToInt(std::string_view text) { return ParseInt(text).value_or(0); }

// Accepts "true" in any letter case, or exactly "1". Nothing is trimmed or rejected: " true" and
// "yes" both read as false.
bool StringToBool(std::string_view text) {
    constexpr std::string_view kTrue = "true";
    const bool isTrue = std::equal(text.begin(), text.end(), kTrue.begin(), kTrue.end(),
                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return isTrue || text == "1";
}

void WriteXyz(Json& json, float x, float y, float z) {
    json = Json::object();
    json["x"] = static_cast<double>(x);
    json["y"] = static_cast<double>(y);
    json["z"] = static_cast<double>(z);
}

}  // namespace

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If demangling
// fails, the raw typeid name is returned.
std::string JsonTypeRegiter::FullNameOf(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

bool JsonTypeRegiter::AddKnownType(std::type_index type) {
    // insert_or_assign lets the same type be added repeatedly; operator[] would not compile, as
    // type_index has no default constructor.
    KnownTypes().insert_or_assign(FullNameOf(type), type);
    // The constant result lets the ESCAPE_RECORD line use this call as a static variable's
    // initialiser.
    return true;
}

void JsonTypeRegiter::Register() {
    RegiterType();
    RegisterFloat();
    RegisterVector3();
    RegisterVector2();
    RegisterQuaternion();
    RegisterGameObject();
    // Must precede RegisterStringToInt, which writes the same slot; in the opposite order "abc"
    // would throw instead of reading as 0.
    RegisterEmptyToZero();
    RegisterBool();
    RegisterStringToInt();
    RegisterIntToString();
}

void JsonTypeRegiter::RegiterType() {
    // The basic types' names never change, so they are looked up once.
    static const bool basicTypesKnown = [] {
        for (const std::type_index type :
             {std::type_index(typeid(int)), std::type_index(typeid(bool)), std::type_index(typeid(float)),
              std::type_index(typeid(double)), std::type_index(typeid(std::string)),
              std::type_index(typeid(engine::Vector2)), std::type_index(typeid(engine::Vector3)),
              std::type_index(typeid(engine::Quaternion)), std::type_index(typeid(engine::GameObject))})
            AddKnownType(type);
        return true;
    }();
    (void)basicTypesKnown;
    // The written name and the map's key both come from FullNameOf, so a descriptor is found again
    // as long as its type is known.
    adapters_.typeToName = [](std::type_index type) { return FullNameOf(type); };
    adapters_.nameToType = [](std::string_view name) -> std::optional<std::type_index> {
        const auto found = KnownTypes().find(name);
        if (found == KnownTypes().end()) return std::nullopt;
        return found->second;
    };
}

void JsonTypeRegiter::RegisterFloat() {
    adapters_.floatToNumber = [](float value) { return static_cast<double>(value); };
    adapters_.numberToFloat = [](double value) { return static_cast<float>(value); };
}

void JsonTypeRegiter::RegisterVector3() {
    adapters_.vector3ToJson = [](Json& json, const engine::Vector3& v) { WriteXyz(json, v.x, v.y, v.z); };
}

void JsonTypeRegiter::RegisterVector2() {
    adapters_.vector2ToJson = [](Json& json, const engine::Vector2& v) {
        json = Json::object();
        json["x"] = static_cast<double>(v.x);
        json["y"] = static_cast<double>(v.y);
    };
}

void JsonTypeRegiter::RegisterQuaternion() {
    adapters_.quaternionToJson = [](Json& json, const engine::Quaternion& q) {
        WriteXyz(json, q.x, q.y, q.z);
        // Added after WriteXyz, which replaces json with a new object and would drop an earlier w.
        json["w"] = static_cast<double>(q.w);
    };
}

void JsonTypeRegiter::RegisterGameObject() {
    adapters_.gameObjectToJson = [](Json& json, const engine::GameObject* object) {
        json = Json::object();
        json["name"] = object ? object->name() : std::string(kNullObjectName);
    };
}

void JsonTypeRegiter::RegisterEmptyToZero() { adapters_.stringToInt = EmptyToZero; }

void JsonTypeRegiter::RegisterBool() { adapters_.stringToBool = StringToBool; }

void JsonTypeRegiter::RegisterStringToInt() { adapters_.stringToInt = StringToInt; }

void JsonTypeRegiter::RegisterIntToString() {
    adapters_.intToString = [](long long value) { return std::to_string(value); };
}
