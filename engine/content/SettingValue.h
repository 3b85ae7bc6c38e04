#pragma once

#include <cstddef>
#include <string>

#include "engine/content/EnumNames.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A read-only view of one setting's value in a content file. It keeps the file's JSON out of the
// headers: component registration code reads values only through these typed reads, which put a
// readable reason into `error` and return false when the value has another shape.
//
// Shapes: bool `true`; int `3` (a whole number in the int range); float `0.5` (within the float
// range: 1e39 is an error, not infinity; so are the numbers of vectors, rects and colours); string
// `"text"`; Vector2 `[x, y]`; Vector3 `[x, y, z]` or `[x, y]` (z = 0); Vector4 `[x, y, z, w]`;
// Rect `[x, y, width, height]`; Color `[r, g, b]`, `[r, g, b, a]` (channels 0..1) or "#RRGGBB" /
// "#RRGGBBAA"; enums by name.
class SettingValue {
public:
    // `json` points at a value of the loader's JSON document; the view must not outlive it.
    explicit SettingValue(const void* json) : json_(json) {}

    bool isNull() const;
    bool isArray() const;
    size_t size() const;  // elements of an array (0 for anything else)
    SettingValue operator[](size_t index) const;
    // What the value is, for messages: "a string", "a number", "an array of 2", ...
    std::string describe() const;

    bool Read(bool& out, std::string& error) const;
    bool Read(int& out, std::string& error) const;
    bool Read(float& out, std::string& error) const;
    bool Read(std::string& out, std::string& error) const;
    bool Read(Vector2& out, std::string& error) const;
    bool Read(Vector3& out, std::string& error) const;
    bool Read(Vector4& out, std::string& error) const;
    bool Read(Color& out, std::string& error) const;
    bool Read(Rect& out, std::string& error) const;
    bool ReadEnum(const EnumNames::Table& names, int& out, std::string& error) const;

private:
    const void* json_;
};

}  // namespace engine
