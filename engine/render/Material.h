#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

// A shader by name with named float, colour and texture properties (the game's effects: dissolve,
// outline blend, shine, distortion, fade amount, round wave, motion blur). Reading a property that
// was never set gives 0 (clear for colours, null for textures). Materials are shared between
// renderers unless a renderer asks for its own copy. Floats, colours and textures are separate
// namespaces; each keeps its names in the order they were first set. A texture property reads null
// once its texture has been freed.
class Material : public Object {
public:
    // Without a name the material is named after its shader.
    explicit Material(std::string shader, std::string name = {});
    // A new material (its own registry slot) with the same name, shader and properties.
    Material(const Material& other) = default;

    const std::string& shader() const { return shader_; }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // The same by property id (Shader::PropertyToID); an unknown id throws std::out_of_range.
    float GetFloat(int propertyId) const;
    void SetFloat(int propertyId, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(int propertyId) const;
    void SetColor(int propertyId, const Color& value);
    Texture2D* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Texture2D* texture);
    bool HasProperty(std::string_view property) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture2D* texture) { SetTexture("_MainTex", texture); }

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, Ref<Texture2D>>>& textures() const { return textures_; }

private:
    std::string shader_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, Ref<Texture2D>>> textures_;
};

// Per-renderer property overrides that keep the shared material (a tint per renderer). Unset
// properties read like a material's (0, clear); names keep the order they were first set in.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    // The same by property id (Shader::PropertyToID); an unknown id throws std::out_of_range.
    void SetColor(int propertyId, const Color& value);
    Color GetColor(int propertyId) const;
    void SetFloat(int propertyId, float value);
    float GetFloat(int propertyId) const;
    bool HasColor(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear();
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
