#pragma once

#include <vector>

#include "engine/content/AssetResolver.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetBundle;

// Finds the assets that content settings name in asset bundles: in the given bundles, in order, or
// in every loaded bundle when none are given. An asset counts only if it is of the setting's type
// (a sprite setting never takes an audio clip of the same name). Bundles that were unloaded are
// skipped.
class BundleAssetResolver : public AssetResolver {
public:
    BundleAssetResolver() = default;
    explicit BundleAssetResolver(const std::vector<AssetBundle*>& bundles);

    Object* FindAsset(AssetType type, std::string_view name) const override;

private:
    std::vector<Ref<AssetBundle>> bundles_;
    bool allLoaded_ = true;
};

}  // namespace engine
