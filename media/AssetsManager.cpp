/*
 * Maps each kind of content to a bundle name and a cache, then leaves the loading to AbManager.
 * The caches differ in when they are asked: clips and videos look there first, while item pictures
 * and portraits load first and use the cache to settle on one result per name. Hint pictures
 * bypass both and come from the resources.
 */
#include "media/AssetsManager.h"

#include "engine/content/BundleAssetResolver.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "media/AbManager.h"

using engine::Log;

// The static outlives the runtime that filled it, so the serial tells whose assets these are:
// filled under serial 1 and asked for under serial 2, the caches are emptied before use.
AssetsManager::Caches& AssetsManager::caches() {
    static Caches caches;
    static uint64_t owner = 0;
    const uint64_t serial = engine::Runtime::Current().serial();
    if (owner != serial) {
        caches = Caches{};
        owner = serial;
    }
    return caches;
}

engine::Sprite* AssetsManager::LoadCachedSprite(std::string_view bundle, std::string_view name,
                                                Cache<engine::Sprite>& cache) {
    // Loaded on every call, before the cache is consulted; the first result for a name stays.
    engine::Sprite* loaded = AbManager::Instance().LoadResource<engine::Sprite>(bundle, name);
    if (!loaded) Log::Error(std::string(name) + "加载失败");
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(std::string(name), engine::Ref<engine::Sprite>(loaded)).first;
    return it->second.get();
}

engine::AudioClip* AssetsManager::LoadCachedClip(std::string_view bundle, std::string_view name,
                                                 Cache<engine::AudioClip>& cache, bool missingIsError) {
    // An entry whose clip is gone does not count as a hit; it is loaded again and replaced below.
    if (auto it = cache.find(name); it != cache.end() && it->second) return it->second.get();
    engine::AudioClip* clip = AbManager::Instance().LoadResource<engine::AudioClip>(bundle, name);
    if (!clip) {
        // A voice line may be absent, so that is only noted; a missing effect or music clip is an
        // error. Neither is cached, so the next call tries again.
        if (missingIsError) {
            Log::Error("音效'" + std::string(name) + "'缺失");
        } else {
            Log::Info("对话配音'" + std::string(name) + "'缺失");
        }
        return nullptr;
    }
    cache[std::string(name)] = clip;
    return clip;
}

// For num 3 the bundle is "scene3" and the asset "Scene3". The check below leaves the bundle in
// AbManager's cache, where the asynchronous load finds it.
void AssetsManager::AbLoadScene(int num, std::function<void()> OnLoadCompleted, std::function<void()> OnMissing) {
    const std::string number = std::to_string(num);
    AbManager& bundles = AbManager::Instance();
    // A missing bundle would never answer the load below.
    if (!bundles.LoadABPackage("scene" + number)) {
        if (OnMissing) OnMissing();
        return;
    }
    // The callbacks are moved only here, after the early return that still needs OnMissing.
    auto instantiate = [OnLoadCompleted = std::move(OnLoadCompleted),
                        OnMissing = std::move(OnMissing)](engine::Prefab* content) {
        if (!content) {
            if (OnMissing) OnMissing();
            return;
        }
        // The content's pictures and sounds come from the bundles loaded by then.
        const engine::BundleAssetResolver resolver;
        content->Instantiate(nullptr, &resolver);
        if (OnLoadCompleted) OnLoadCompleted();
    };
    bundles.LoadResourceAsync<engine::Prefab>("scene" + number, "Scene" + number, std::move(instantiate));
}

engine::Sprite* AssetsManager::ResourcesLoadSprite(std::string_view spriteName) {
    return AbLoadItemSprites(spriteName);
}

engine::Sprite* AssetsManager::AbLoadItemSprites(std::string_view spriteName) {
    return LoadCachedSprite("itemsprites", spriteName, caches().allItemSpritesDict);
}

engine::Sprite* AssetsManager::ResourcesLoadPortrait(std::string_view spriteName) { return AbLoadPortrait(spriteName); }

engine::Sprite* AssetsManager::AbLoadPortrait(std::string_view spriteName) {
    return LoadCachedSprite("portrait", spriteName, caches().allPortraitsDict);
}

engine::AudioClip* AssetsManager::AbLoadEffectAudioClip(std::string_view audioName) {
    return LoadCachedClip("effectaudio", audioName, caches().EffectAudioClips, true);
}

engine::AudioClip* AssetsManager::AbLoadDiaAudioClip(std::string_view audioName) {
    return LoadCachedClip("diaaudio", audioName, caches().DiaAudioClips, false);
}

// Music shares the effects' cache, which is keyed by name alone, so a name must not occur in both
// bundles.
engine::AudioClip* AssetsManager::AbLoadBgmClip(std::string_view audioName) {
    return LoadCachedClip("bgm", audioName, caches().EffectAudioClips, true);
}

engine::VideoClip* AssetsManager::AbLoadVideo(std::string_view videoName) {
    Cache<engine::VideoClip>& videos = caches().allVideos;
    auto it = videos.find(videoName);
    if (it == videos.end()) {
        auto* video = dynamic_cast<engine::VideoClip*>(AbManager::Instance().LoadResource("video", videoName));
        // A failed load is stored as null too, so a missing video is looked for once per runtime.
        it = videos.emplace(std::string(videoName), engine::Ref<engine::VideoClip>(video)).first;
    }
    return it->second.get();
}

// Not cached here: each call asks the resources again.
engine::Sprite* AssetsManager::ResourcesLoadTipSprite(std::string_view spriteName) {
    return engine::Resources::Load<engine::Sprite>("Tip/TipSprites/" + std::string(spriteName));
}

engine::Sprite* AssetsManager::ResourcesLoadTipEmojiSprite(std::string_view spriteName) {
    return engine::Resources::Load<engine::Sprite>("Tip/TipEmojiSprites/" + std::string(spriteName));
}
