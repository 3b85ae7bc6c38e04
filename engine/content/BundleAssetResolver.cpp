#include "engine/content/BundleAssetResolver.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetBundle.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

bool IsOfType(const Object& asset, AssetType type) {
    switch (type) {
        case AssetType::Sprite:
            return dynamic_cast<const Sprite*>(&asset) != nullptr;
        case AssetType::Material:
            return dynamic_cast<const Material*>(&asset) != nullptr;
        case AssetType::AudioClip:
            return dynamic_cast<const AudioClip*>(&asset) != nullptr;
        case AssetType::Texture:
            return dynamic_cast<const Texture2D*>(&asset) != nullptr;
    }
    return false;
}

}  // namespace

BundleAssetResolver::BundleAssetResolver(const std::vector<AssetBundle*>& bundles) : allLoaded_(false) {
    for (AssetBundle* bundle : bundles) bundles_.emplace_back(bundle);
}

Object* BundleAssetResolver::FindAsset(AssetType type, std::string_view name) const {
    std::vector<AssetBundle*> bundles;
    if (allLoaded_) {
        bundles = AssetBundle::GetAllLoadedAssetBundles();
    } else {
        for (const Ref<AssetBundle>& bundle : bundles_)
            if (bundle) bundles.push_back(bundle.get());
    }
    for (AssetBundle* bundle : bundles)
        if (Object* asset = bundle->LoadAsset(name); asset && IsOfType(*asset, type)) return asset;
    return nullptr;
}

}  // namespace engine
