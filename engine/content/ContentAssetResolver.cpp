/*
 * Looks a name up in two places, the first match winning.
 */
#include "engine/content/ContentAssetResolver.h"

#include "engine/content/Resources.h"

namespace engine {

Object* ContentAssetResolver::FindAsset(AssetType type, std::string_view name) const {
    if (Object* found = bundles_.FindAsset(type, name)) return found;
    Object* resource = Resources::LoadAsset(name);
    // LoadAsset is given no type, so a resource of another type is turned down here, giving null.
    return resource && IsAssetOfType(*resource, type) ? resource : nullptr;
}

const ContentAssetResolver& ContentAssetResolver::Default() {
    static const ContentAssetResolver resolver;
    return resolver;
}

}  // namespace engine
