#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/TextAsset.h"

namespace engine {

// The game's built-in resources: files under the content folder's "Resources/" directory, named
// by their path without extension ("Json/ItemData" is Resources/Json/ItemData.json). A text asset
// is a file ending in .json, .txt or .bytes (tried in that order). Any other asset (a sprite, a
// sound) is described by "<path>.asset.json", one entry in the form of a bundle's list
// ({"type": "Sprite", "file": "smile.png", "size": [128, 128]}, the file beside the descriptor).
// Paths that would leave the Resources folder (absolute, "..", empty) are refused. Loaded assets
// are kept for the runtime's life, so a path loads once and later calls return the same object.
class Resources {
public:
    // The text asset at `path`, or null when there is none (callers say what is missing).
    static TextAsset* LoadTextAsset(std::string_view path);

    // The described asset at `path` if it is a T, else null.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    static Object* LoadAsset(std::string_view path);

    // Forgets every loaded resource (a new runtime starts with none).
    static void UnloadAll();

    // The file a resource path names with the given extension ("" when the path is refused).
    static std::string FilePathOf(std::string_view path, std::string_view extension);
};

}  // namespace engine
