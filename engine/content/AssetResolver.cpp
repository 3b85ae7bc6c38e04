/*
 * Ties each asset kind to a word for messages and to the engine class an object must have to count
 * as that kind. Both functions switch over AssetType with no default case, so a new kind needs a
 * case in each.
 */
#include "engine/content/AssetResolver.h"

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Sprite:
            return "sprite";
        case AssetType::Material:
            return "material";
        case AssetType::AudioClip:
            return "audio clip";
        case AssetType::AudioMixer:
            return "audio mixer";
        case AssetType::Texture:
            return "texture";
        case AssetType::AnimatorController:
            return "animator controller";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "asset";
}

// The casts also accept subclasses. A kind without a case here matches no object, so a lookup
// filtered by this function would not find it.
bool IsAssetOfType(const Object& asset, AssetType type) {
    switch (type) {
        case AssetType::Sprite:
            return dynamic_cast<const Sprite*>(&asset) != nullptr;
        case AssetType::Material:
            return dynamic_cast<const Material*>(&asset) != nullptr;
        case AssetType::AudioClip:
            return dynamic_cast<const AudioClip*>(&asset) != nullptr;
        case AssetType::AudioMixer:
            return dynamic_cast<const AudioMixer*>(&asset) != nullptr;
        case AssetType::Texture:
            return dynamic_cast<const Texture2D*>(&asset) != nullptr;
        case AssetType::AnimatorController:
            return dynamic_cast<const AnimatorController*>(&asset) != nullptr;
    }
    return false;
}

}  // namespace engine
