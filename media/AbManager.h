#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleManifest.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

// Loads asset bundles on demand, each with the bundles it depends on, and keeps every loaded
// bundle for the rest of the run; then loads single assets from them by name. Bundles are folders
// under the content folder's "AssetBundles/" (the package's assets folder on a phone); the main
// bundle "Android" holds the dependency manifest "AssetBundleManifest".
class AbManager : public engine::Singleton<AbManager> {
public:
    // Every bundle loaded so far, dependencies included (a missing one stays cached as none).
    std::map<std::string, engine::Ref<engine::AssetBundle>, std::less<>> abCache;
    engine::Ref<engine::AssetBundle> mainAB;
    engine::Ref<engine::AssetBundleManifest> mainManifest;
    std::string mainABName = "Android";

    // The loaded bundles stay loaded across scene loads, so their cache must too.
    void Awake() override;

    // The folder holding the bundles, ending in '/'.
    static std::string basePath();

    // The bundle with its dependencies loaded, from the cache when possible; null when it, the
    // main bundle or the manifest is missing.
    engine::AssetBundle* LoadABPackage(std::string_view abName);

    engine::Object* LoadResource(std::string_view abName, std::string_view resName);
    template <class T>
    T* LoadResource(std::string_view abName, std::string_view resName) {
        return dynamic_cast<T*>(LoadResource(abName, resName));
    }

    // The bundle is loaded at once, the asset a frame or more later; the handler is called once
    // with the asset (null when missing), or never when the bundle is missing.
    void LoadResourceAsync(std::string_view abName, std::string_view resName,
                           std::function<void(engine::Object*)> finishLoadObjectHandler);
    template <class T>
    void LoadResourceAsync(std::string_view abName, std::string_view resName,
                           std::function<void(T*)> finishLoadObjectHandler) {
        LoadResourceAsync(abName, resName, [handler = std::move(finishLoadObjectHandler)](engine::Object* asset) {
            if (handler) handler(dynamic_cast<T*>(asset));
        });
    }

    void UnLoad(std::string_view abName);
    void UnLoadAll();

private:
    engine::AssetBundle* LoadBundleFile(const std::string& name);
    engine::Routine LoadRes(engine::Ref<engine::AssetBundle> ab, std::string resName,
                            std::function<void(engine::Object*)> handler);
};
