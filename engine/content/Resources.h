#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/TextAsset.h"

namespace engine {

// The game's built-in resources: files under the content folder's "Resources/" directory, named
// by their path without extension ("Json/ItemData" is Resources/Json/ItemData.json). A text asset
// is a file ending in .json, .txt or .bytes (tried in that order). Paths that would leave the
// Resources folder (absolute, "..", empty) are refused. Loaded assets are kept for the run, so a
// path loads once and later calls return the same object.
class Resources {
public:
    // The text asset at `path`, or null (with a warning) when there is none.
    static TextAsset* LoadTextAsset(std::string_view path);

    // Forgets every loaded resource (a new runtime starts with none).
    static void UnloadAll();

    // The file a resource path names with the given extension ("" when the path is refused).
    static std::string FilePathOf(std::string_view path, std::string_view extension);
};

}  // namespace engine
