#pragma once

#include "engine/content/AssetResolver.h"
#include "engine/content/BundleAssetResolver.h"

namespace engine {

// The scene loader's default: an asset named in a scene is looked for in every loaded asset
// bundle, then as a built-in resource of that path ("Materials/EnterWave").
class ContentAssetResolver : public AssetResolver {
public:
    Object* FindAsset(AssetType type, std::string_view name) const override;

    static const ContentAssetResolver& Default();

private:
    BundleAssetResolver bundles_;
};

}  // namespace engine
