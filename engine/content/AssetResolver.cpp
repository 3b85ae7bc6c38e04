#include "engine/content/AssetResolver.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Sprite:
            return "sprite";
        case AssetType::Material:
            return "material";
        case AssetType::AudioClip:
            return "audio clip";
        case AssetType::Texture:
            return "texture";
    }
    return "asset";
}

}  // namespace engine
