#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

class Texture2D;

// A shader by name with named float, colour and texture properties (the game's effects: dissolve,
// outline blend, shine, distortion, fade amount, round wave, motion blur). Reading a property that
// was never set gives 0 (black for colours, null for textures). Materials are shared between
// renderers unless a renderer asks for its own copy.
class Material : public Object {
public:
    explicit Material(std::string shader, std::string name = {});
    Material(const Material& other);

    const std::string& shader() const { return shader_; }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Texture2D* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Texture2D* texture);
    bool HasProperty(std::string_view property) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture2D* texture) { SetTexture("_MainTex", texture); }

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::string shader_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, Texture2D*>> textures_;
};

// Per-renderer property overrides that keep the shared material (a tint per renderer).
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear();

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
