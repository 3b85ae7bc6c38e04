#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRequest.h"
#include "engine/core/Object.h"

namespace engine {

// What a bundle's list says about one asset, handed to the asset type's factory.
struct AssetEntry {
    std::string name;
    std::string type;
    // The asset's file inside the bundle folder, as a full path ("" when the entry names none).
    std::string filePath;
    // The entry's whole JSON object, for the type's own settings.
    std::string json;

    // The entry named `name` that the JSON object `entryJson` describes, its file taken relative
    // to `folder`. Throws for malformed JSON, a missing "type", or a file outside `folder`.
    static AssetEntry Read(std::string name, std::string_view entryJson, const std::string& folder);
};

// A set of named assets shipped together. On disk a bundle is a folder holding "bundle.json":
//     {"assets": [
//         {"name": "12001", "type": "Sprite", "file": "12001.png", "size": [256, 256],
//          "pivot": [0.5, 0.5], "pixelsPerUnit": 100},
//         {"name": "c_click", "type": "AudioClip", "file": "c_click.ogg", "length": 0.35},
//         {"name": "GameMixer", "type": "AudioMixer",
//          "groups": [{"path": "Master/Bgm", "volume": "BgmVolume"}], "parameters": {"Echo": 0}},
//         {"name": "intro", "type": "VideoClip", "file": "intro.mp4", "length": 12.5},
//         {"name": "notes", "type": "TextAsset", "file": "notes.txt"},
//         {"name": "Scene1", "type": "Prefab", "file": "Scene1.json"},
//         {"name": "AssetBundleManifest", "type": "AssetBundleManifest",
//          "bundles": {"scene1": ["itemsprites", "portrait"]}}]}
// Files are not decoded here: a sprite's texture carries its size only (the drawing backend reads
// the pixels; an SVG picture without a "size" gives its own, SvgSize), a clip its length. An asset is made on its first
// load and the same object is returned from then on; an object template ("Prefab") is parsed once and instantiated as
// often as asked.
class AssetBundle : public Object {
public:
    // Makes the asset of an entry; objects it needs alongside (a sprite's texture) go into
    // `companions`, which live as long as the asset.
    using Factory =
        std::function<std::unique_ptr<Object>(const AssetEntry&, std::vector<std::unique_ptr<Object>>& companions)>;

    // The bundle in folder `path`, or null (with an error) when it is missing, unreadable or
    // already loaded.
    static AssetBundle* LoadFromFile(const std::string& path);
    // Unloads every loaded bundle; see Unload.
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // Makes an asset of `entry` with the factory of its type (for resources described the same way);
    // null with an error when the type is unknown or the entry is malformed.
    static std::unique_ptr<Object> MakeAsset(const AssetEntry& entry, std::vector<std::unique_ptr<Object>>& companions);

    ~AssetBundle() override;

    // The asset named `name`, or null when the bundle has none (or it cannot be made).
    Object* LoadAsset(std::string_view name);
    template <class T>
    T* LoadAsset(std::string_view name) {
        return dynamic_cast<T*>(LoadAsset(name));
    }
    // The same, completed at the start of the next frame's Update phase.
    AssetRequest& LoadAssetAsync(std::string_view name);
    bool Contains(std::string_view name) const;
    std::vector<std::string> GetAllAssetNames() const;
    // What the bundle's list says about each asset, in list order.
    const std::vector<AssetEntry>& entries() const { return entries_; }
    const std::string& path() const { return path_; }

    // Forgets the bundle. Assets already loaded from it stay valid for the runtime's life unless
    // `unloadAllLoadedObjects`, which frees them too.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle(std::string name, std::string path, std::vector<AssetEntry> entries);

    struct Loaded {
        std::string name;
        std::unique_ptr<Object> asset;
        std::vector<std::unique_ptr<Object>> companions;
    };

    std::string path_;
    std::vector<AssetEntry> entries_;
    std::vector<Loaded> loaded_;
};

}  // namespace engine
