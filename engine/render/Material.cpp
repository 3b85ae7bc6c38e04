/*
 * Stores named shader properties as lists of name and value pairs, for materials and for the
 * per-renderer blocks that override them. Both classes go through the same two helpers, one to
 * look a name up and one to store it. The overloads that take an id turn it into a name first and
 * then call the named version, so both forms reach the same entry.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Searches linearly and returns a pointer into the list, or null when the name is absent. The
// pointer is good only until the list next changes, so callers copy the value out at once.
template <class Value>
const Value* FindProperty(const std::vector<std::pair<std::string, Value>>& list, std::string_view property) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == property; });
    return it == list.end() ? nullptr : &it->second;
}

// Overwrites an existing entry in place, so names stay unique and keep their position: setting a,
// b and then a again leaves the order a, b.
template <class Value, class Arg>
void StoreProperty(std::vector<std::pair<std::string, Value>>& list, std::string_view property, Arg&& value) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == property; });
    if (it != list.end())
        it->second = std::forward<Arg>(value);
    else
        list.emplace_back(std::string(property), std::forward<Arg>(value));
}

}  // namespace

// ---- Material ----

Material::Material(std::string shader, std::string name)
    : Object(name.empty() ? shader : std::move(name)), shader_(std::move(shader)) {}

float Material::GetFloat(std::string_view property) const {
    const float* value = FindProperty(floats_, property);
    // Zero may be a stored value or a missing one; HasProperty tells them apart.
    return value ? *value : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) { StoreProperty(floats_, property, value); }

Color Material::GetColor(std::string_view property) const {
    const Color* value = FindProperty(colors_, property);
    return value ? *value : Color::clear();
}

void Material::SetColor(std::string_view property, const Color& value) { StoreProperty(colors_, property, value); }

float Material::GetFloat(int propertyId) const { return GetFloat(Shader::PropertyName(propertyId)); }

void Material::SetFloat(int propertyId, float value) { SetFloat(Shader::PropertyName(propertyId), value); }

Color Material::GetColor(int propertyId) const { return GetColor(Shader::PropertyName(propertyId)); }

void Material::SetColor(int propertyId, const Color& value) { SetColor(Shader::PropertyName(propertyId), value); }

Texture2D* Material::GetTexture(std::string_view property) const {
    const Ref<Texture2D>* value = FindProperty(textures_, property);
    return value ? value->get() : nullptr;
}

void Material::SetTexture(std::string_view property, Texture2D* texture) {
    // A null texture is stored as an entry too, so HasProperty is true for it although GetTexture
    // returns null.
    StoreProperty(textures_, property, Ref<Texture2D>(texture));
}

bool Material::HasProperty(std::string_view property) const {
    // Looks in all three lists, as one name may be present in several of them.
    return FindProperty(floats_, property) || FindProperty(colors_, property) || FindProperty(textures_, property);
}

// ---- MaterialPropertyBlock ----

void MaterialPropertyBlock::SetColor(std::string_view property, const Color& value) {
    StoreProperty(colors_, property, value);
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    const Color* value = FindProperty(colors_, property);
    return value ? *value : Color::clear();
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float value) {
    StoreProperty(floats_, property, value);
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    const float* value = FindProperty(floats_, property);
    return value ? *value : 0.0f;
}

void MaterialPropertyBlock::SetColor(int propertyId, const Color& value) {
    SetColor(Shader::PropertyName(propertyId), value);
}

Color MaterialPropertyBlock::GetColor(int propertyId) const { return GetColor(Shader::PropertyName(propertyId)); }

void MaterialPropertyBlock::SetFloat(int propertyId, float value) { SetFloat(Shader::PropertyName(propertyId), value); }

float MaterialPropertyBlock::GetFloat(int propertyId) const { return GetFloat(Shader::PropertyName(propertyId)); }

// The pointer turns into true when an entry exists, even if the stored colour is clear.
bool MaterialPropertyBlock::HasColor(std::string_view property) const { return FindProperty(colors_, property); }

bool MaterialPropertyBlock::HasFloat(std::string_view property) const { return FindProperty(floats_, property); }

// Drops the names along with the values, so the block is empty again and a new order starts with
// the next property set.
void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
}

}  // namespace engine
