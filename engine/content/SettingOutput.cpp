/*
 * Stores typed setting values in a JSON document that the caller owns, through an untyped pointer
 * that keeps the JSON library out of the header. A write replaces whatever the value held. Floats
 * pass through Shortest first, and lists grow one slot at a time with Append.
 */
#include "engine/content/SettingOutput.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;  // written keys keep their order

Json& AsJson(void* json) { return *static_cast<Json*>(json); }

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
double Shortest(float value) {
    // Widened straight to double, 0.1f would print as 0.10000000149011612; its shortest text is
    // 0.1, and strtod turns that into the double that prints as 0.1. One byte is kept for the
    // terminator.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json Floats(std::initializer_list<float> values) {
    Json list = Json::array();
    for (float v : values) list.push_back(Shortest(v));
    return list;
}

}  // namespace

void SettingOutput::WriteNull() { AsJson(json_) = nullptr; }
void SettingOutput::Write(bool value) { AsJson(json_) = value; }
void SettingOutput::Write(int value) { AsJson(json_) = value; }
void SettingOutput::Write(float value) { AsJson(json_) = Shortest(value); }
void SettingOutput::Write(const std::string& value) { AsJson(json_) = value; }
void SettingOutput::Write(const Vector2& value) { AsJson(json_) = Floats({value.x, value.y}); }
void SettingOutput::Write(const Vector3& value) { AsJson(json_) = Floats({value.x, value.y, value.z}); }
void SettingOutput::Write(const Vector4& value) { AsJson(json_) = Floats({value.x, value.y, value.z, value.w}); }
void SettingOutput::Write(const Color& value) { AsJson(json_) = Floats({value.r, value.g, value.b, value.a}); }
void SettingOutput::Write(const Rect& value) { AsJson(json_) = Floats({value.x, value.y, value.width, value.height}); }

void SettingOutput::WriteEmptyList() { AsJson(json_) = Json::array(); }

SettingOutput SettingOutput::Append() {
    Json& json = AsJson(json_);
    if (!json.is_array()) json = Json::array();
    json.push_back(nullptr);
    // The view points into the array's own storage, which the next Append may move, so fill a slot
    // before asking for another.
    return SettingOutput(&json.back());
}

}  // namespace engine
