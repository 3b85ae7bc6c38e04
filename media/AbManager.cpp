/*
 * Every load, direct or deferred, goes through LoadABPackage, which makes sure the main bundle and
 * its manifest are there, fills abCache with the dependencies, then returns the wanted bundle.
 * Only the asset itself is fetched differently: LoadResource returns it, while LoadRes waits for
 * it in a routine. Unloading removes entries from the same cache, so the next request goes back to
 * the file.
 */
#include "media/AbManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

using engine::Log;

namespace {

// How a loaded object reads in a log line: its name and type, or "Null".
std::string Describe(const engine::Object* object) {
    return object ? object->name() + " (" + engine::TypeNameOf(*object) + ")" : "Null";
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string DescribeCache(const std::map<std::string, engine::Ref<engine::AssetBundle>, std::less<>>& cache) {
    std::string text = "abCache(" + std::to_string(cache.size()) + "):";
    for (const auto& [name, bundle] : cache) text += " " + name;
    return text;
}

}  // namespace

void AbManager::Awake() {
    // Only a root object is kept by itself; below a parent, this one lasts as long as the parent
    // does.
    if (!transform().parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

std::string AbManager::basePath() { return engine::Application::contentRoot() + "/AssetBundles/"; }

engine::AssetBundle* AbManager::LoadBundleFile(const std::string& name) {
    return engine::AssetBundle::LoadFromFile(basePath() + name);
}

engine::AssetBundle* AbManager::LoadABPackage(std::string_view abName) {
    const std::string name(abName);
    Log::Info("开始加载ab包：" + name);
    Log::Info(std::string("aaaaaaaaaaaaaaa:") + TrueFalse(mainAB == nullptr));
    // Tried again on each call while the main bundle is missing; the manifest is read only in the
    // same step.
    if (!mainAB) {
        mainAB = LoadBundleFile(mainABName);
        Log::Info(Describe(mainAB.get()));
        Log::Info(TrueFalse(mainAB == nullptr));
        mainManifest = mainAB ? mainAB->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest") : nullptr;
        Log::Info(mainAB ? "MainAB加载完毕" : "MainAB加载失败");
    }
    // Without the manifest the dependencies are unknown, and a bundle without them is of no use.
    if (!mainManifest) return nullptr;
    Log::Info("开始加载依赖包：" + name);
    Log::Info("mainfes：" + Describe(mainManifest.get()));
    for (const std::string& dependency : mainManifest->GetAllDependencies(name)) {
        Log::Info("loop:" + dependency);
        Log::Info(DescribeCache(abCache));
        // Tests for the key, not the bundle: a dependency that failed stays cached as null, is not
        // tried again until unloaded, and does not stop the target from loading.
        if (abCache.contains(dependency)) continue;
        Log::Info("加载依赖包：" + dependency);
        abCache[dependency] = LoadBundleFile(dependency);
        Log::Info("依赖包：" + dependency + "加载完毕");
    }
    Log::Info("开始加载目标包：" + name);
    // The target may already be here as a dependency of an earlier bundle, so it is looked up
    // before its file is opened.
    if (auto it = abCache.find(name); it != abCache.end()) return it->second;
    engine::AssetBundle* bundle = LoadBundleFile(name);
    abCache[name] = bundle;
    return bundle;
}

engine::Object* AbManager::LoadResource(std::string_view abName, std::string_view resName) {
    engine::AssetBundle* bundle = LoadABPackage(abName);
    return bundle ? bundle->LoadAsset(resName) : nullptr;
}

void AbManager::LoadResourceAsync(std::string_view abName, std::string_view resName,
                                  std::function<void(engine::Object*)> finishLoadObjectHandler) {
    engine::AssetBundle* bundle = LoadABPackage(abName);
    // The routine outlives this call, so it gets its own string instead of the caller's view.
    StartRoutine(LoadRes(engine::Ref<engine::AssetBundle>(bundle), std::string(resName),
                         std::move(finishLoadObjectHandler)));
}

engine::Routine AbManager::LoadRes(engine::Ref<engine::AssetBundle> ab, std::string resName,
                                   std::function<void(engine::Object*)> handler) {
    if (!ab) co_return;
    engine::AssetRequest& request = ab->LoadAssetAsync(resName);
    co_await request;
    if (handler) handler(request.asset());
}

void AbManager::UnLoad(std::string_view abName) {
    auto it = abCache.find(abName);
    if (it == abCache.end()) return;
    if (it->second) it->second->Unload(false);
    // Logged before the erase, which invalidates the iterator. The bundle's dependencies stay
    // loaded.
    Log::Info("卸载ab资源：" + it->first);
    abCache.erase(it);
}

void AbManager::UnLoadAll() {
    engine::AssetBundle::UnloadAllAssetBundles(false);
    abCache.clear();
    // The main bundle is held outside abCache; resetting it makes the next load start over with
    // the manifest.
    mainAB = nullptr;
    mainManifest = nullptr;
}
