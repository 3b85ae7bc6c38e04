#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class AnimatorController;
class AudioClip;
class AudioMixer;
class Material;
class Sprite;
class Texture2D;

// The kinds of asset a content setting can name.
enum class AssetType { Sprite, Material, AudioClip, AudioMixer, Texture, AnimatorController };

// Finds the assets that scene and template settings name ("sprite": "door_open"). The loader is
// given one; BundleAssetResolver looks in the asset bundles, tests give their own. The resolver
// (or whatever it hands out from) owns the assets; components hold them through checked handles.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;

    // The asset of that type and name, or null when there is none.
    virtual Object* FindAsset(AssetType type, std::string_view name) const = 0;
};

// The asset type a pointer setting of type T* names (only the asset classes above have one).
template <class T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<Sprite> {
    static constexpr AssetType value = AssetType::Sprite;
};
template <>
struct AssetTypeOf<Material> {
    static constexpr AssetType value = AssetType::Material;
};
template <>
struct AssetTypeOf<AudioClip> {
    static constexpr AssetType value = AssetType::AudioClip;
};
template <>
struct AssetTypeOf<AudioMixer> {
    static constexpr AssetType value = AssetType::AudioMixer;
};
template <>
struct AssetTypeOf<Texture2D> {
    static constexpr AssetType value = AssetType::Texture;
};
template <>
struct AssetTypeOf<AnimatorController> {
    static constexpr AssetType value = AssetType::AnimatorController;
};

const char* AssetTypeName(AssetType type);
// Whether `asset` is of the asset class `type` names.
bool IsAssetOfType(const Object& asset, AssetType type);

}  // namespace engine
