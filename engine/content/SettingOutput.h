#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A writable view of one setting's value in a content document being written: the counterpart of
// SettingValue, in the same shapes (colours are written [r, g, b, a], floats in their shortest form
// that reads back to the same float).
class SettingOutput {
public:
    // `json` points at a value of the writer's JSON document; the view must not outlive it.
    explicit SettingOutput(void* json) : json_(json) {}

    void WriteNull();
    void Write(bool value);
    void Write(int value);
    void Write(float value);
    void Write(const std::string& value);
    void Write(const Vector2& value);
    void Write(const Vector3& value);
    void Write(const Vector4& value);
    void Write(const Color& value);
    void Write(const Rect& value);

    // Makes the value an empty list (the list written so far is dropped).
    void WriteEmptyList();
    // Makes the value a list if it is not one and adds a null element to fill in.
    SettingOutput Append();

private:
    void* json_;
};

}  // namespace engine
