/*
 * Asks one bundle after another for a name and returns the first object whose class fits the asked
 * type.
 */
#include "engine/content/BundleAssetResolver.h"

#include "engine/content/AssetBundle.h"

namespace engine {

// Clears allLoaded_ even for an empty list, so such a resolver finds nothing.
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
    // An asset of the right name but the wrong class does not end the search.
    for (AssetBundle* bundle : bundles)
        if (Object* asset = bundle->LoadAsset(name); asset && IsAssetOfType(*asset, type)) return asset;
    return nullptr;
}

}  // namespace engine
