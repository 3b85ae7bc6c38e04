/*
 * Checks one JSON value against a wanted type and converts it, or explains in `error` what was
 * expected and what was found. The typed reads share one pattern: test the kind and, where needed,
 * the range, set `out` only on success, and otherwise build the message with describe. Vectors,
 * rects and list colours go through ReadFloats, which checks the length and the numbers. The views
 * own nothing and point into the loader's document.
 */
#include "engine/content/SettingValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace engine {

namespace {

using Json = nlohmann::json;

const Json& AsJson(const void* json) { return *static_cast<const Json*>(json); }

// A string shown in a message is cut: a setting can hold a whole book.
constexpr size_t kMaxShownString = 60;

// A number that a float holds: finite JSON numbers past its range (1e39) are refused, not made
// infinite.
bool FitsFloat(const Json& json) {
    // The type is tested first because asking the library for a double throws when the value is
    // not a number.
    return json.is_number() && std::fabs(json.get<double>()) <= std::numeric_limits<float>::max();
}

std::string Shown(const std::string& text) { return Json(JsonReader::Excerpt(text, kMaxShownString)).dump(); }

// `out` needs room for maxCount floats. Only as many as the list holds are written, so callers
// preset the optional ones; a failure can come after some are written, which is why callers pass a
// local array.
bool ReadFloats(const Json& json, float* out, size_t minCount, size_t maxCount, std::string& error, const char* shape) {
    bool sized = json.is_array() && json.size() >= minCount && json.size() <= maxCount;
    if (sized) {
        for (size_t i = 0; i < json.size(); ++i) {
            if (!FitsFloat(json[i])) {
                sized = false;
                break;
            }
            out[i] = static_cast<float>(json[i].get<double>());
        }
    }
    if (!sized) {
        error = std::string("expected ") + shape;
        // A wrong length and a bad number both clear `sized`, so the length is tested again to
        // choose the message: for [x, y], three numbers give just "got a list of 3", while [1,
        // "a"] adds "of numbers in the float range".
        if (json.is_array() && json.size() >= minCount && json.size() <= maxCount)
            error += " of numbers in the float range";
        error += ", got " + SettingValue(&json).describe();
    }
    return sized;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length check makes text[i + 1] valid and keeps k at 3 or below. "#FF8000" runs with i = 1,
// 3, 5: FF is 15 * 16 + 15 = 255, giving 1; 80 is 128, giving about 0.502; 00 gives 0; alpha keeps
// its preset 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[k] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

bool SettingValue::isNull() const { return AsJson(json_).is_null(); }
bool SettingValue::isArray() const { return AsJson(json_).is_array(); }
// The library's own size() is 1 for a number or string and the member count for an object, hence
// the array test.
size_t SettingValue::size() const { return isArray() ? AsJson(json_).size() : 0; }
// The index must be below size(): the library does not check it on a const array.
SettingValue SettingValue::operator[](size_t index) const { return SettingValue(&AsJson(json_)[index]); }

std::string SettingValue::describe() const {
    const Json& json = AsJson(json_);
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "the string " + Shown(json.get<std::string>());
        case Json::value_t::array:
            return "a list of " + std::to_string(json.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "the number " + json.dump();
    }
}

bool SettingValue::Read(bool& out, std::string& error) const {
    const Json& json = AsJson(json_);
    if (!json.is_boolean()) {
        error = "expected true or false, got " + describe();
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool SettingValue::Read(int& out, std::string& error) const {
    const Json& json = AsJson(json_);
    const bool whole =
        json.is_number_integer() || (json.is_number_float() && std::floor(json.get<double>()) == json.get<double>());
    // A float without a fraction passes, so 3.0 reads as 3 while 2.5 is refused.
    if (!whole) {
        error = "expected a whole number, got " + describe();
        return false;
    }
    // Every int is exactly a double, so the range is checked before any cast.
    const double number = json.is_number_unsigned()  ? static_cast<double>(json.get<uint64_t>())
                          : json.is_number_integer() ? static_cast<double>(json.get<int64_t>())
                                                     : json.get<double>();
    // The unsigned case is tested first above because is_number_integer is true for unsigned
    // numbers too: taken as int64_t, 18446744073709551615 would become -1 and pass this check.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        error = "expected a whole number in the int range, got " + describe();
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool SettingValue::Read(float& out, std::string& error) const {
    const Json& json = AsJson(json_);
    if (!FitsFloat(json)) {
        error = std::string(json.is_number() ? "expected a number in the float range" : "expected a number") +
                ", got " + describe();
        return false;
    }
    out = static_cast<float>(json.get<double>());
    return true;
}

bool SettingValue::Read(std::string& out, std::string& error) const {
    const Json& json = AsJson(json_);
    if (!json.is_string()) {
        error = "expected a string, got " + describe();
        return false;
    }
    out = json.get<std::string>();
    return true;
}

bool SettingValue::Read(Vector2& out, std::string& error) const {
    float v[2];
    if (!ReadFloats(AsJson(json_), v, 2, 2, error, "[x, y]")) return false;
    out = Vector2(v[0], v[1]);
    return true;
}

bool SettingValue::Read(Vector3& out, std::string& error) const {
    // Given [x, y], only the first two are overwritten and z keeps the preset 0.
    float v[3] = {0, 0, 0};
    if (!ReadFloats(AsJson(json_), v, 2, 3, error, "[x, y, z]")) return false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool SettingValue::Read(Vector4& out, std::string& error) const {
    float v[4];
    if (!ReadFloats(AsJson(json_), v, 4, 4, error, "[x, y, z, w]")) return false;
    out = Vector4(v[0], v[1], v[2], v[3]);
    return true;
}

bool SettingValue::Read(Rect& out, std::string& error) const {
    float v[4];
    if (!ReadFloats(AsJson(json_), v, 4, 4, error, "[x, y, width, height]")) return false;
    out = Rect{v[0], v[1], v[2], v[3]};
    return true;
}

bool SettingValue::Read(Color& out, std::string& error) const {
    const Json& json = AsJson(json_);
    if (json.is_string()) {
        if (ParseHexColor(json.get<std::string>(), out)) return true;
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + describe();
        return false;
    }
    // The preset alpha makes [1, 0, 0] an opaque red.
    float v[4] = {0, 0, 0, 1};
    if (!ReadFloats(json, v, 3, 4, error, "a colour [r, g, b, a] or \"#RRGGBBAA\"")) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

// Names must match exactly, case included, and a number is refused even if an entry has that
// value. With the names On and Off, "on" falls through to: expected one of On, Off, got the string
// "on".
bool SettingValue::ReadEnum(const EnumNames::Table& names, int& out, std::string& error) const {
    const Json& json = AsJson(json_);
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        for (const auto& [name, value] : names)
            if (name == text) {
                out = value;
                return true;
            }
    }
    std::string known;
    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
    error = "expected one of " + known + ", got " + describe();
    return false;
}

}  // namespace engine
