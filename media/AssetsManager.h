#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoClip.h"

// Turns a kind of content and a name into a loaded asset: item pictures, portraits, sounds and
// voice lines from their bundles, hint pictures from the resources. Keeps a cache per kind for
// the run and logs what is missing; everything above asks by name only.
class AssetsManager {
public:
    template <class T>
    using Cache = std::map<std::string, engine::Ref<T>, std::less<>>;

    // Loads the chapter content "Scene" + num from the bundle "scene" + num, makes an instance at
    // the root of the active scene, then calls `OnLoadCompleted`; a missing one (or a missing
    // bundle) never calls it and calls `OnMissing` instead (when given).
    static void AbLoadScene(int num, std::function<void()> OnLoadCompleted, std::function<void()> OnMissing = nullptr);

    static engine::Sprite* ResourcesLoadSprite(std::string_view spriteName);
    static engine::Sprite* AbLoadItemSprites(std::string_view spriteName);
    static engine::Sprite* ResourcesLoadPortrait(std::string_view spriteName);
    static engine::Sprite* AbLoadPortrait(std::string_view spriteName);
    static engine::AudioClip* AbLoadEffectAudioClip(std::string_view audioName);
    static engine::AudioClip* AbLoadDiaAudioClip(std::string_view audioName);
    static engine::AudioClip* AbLoadBgmClip(std::string_view audioName);
    static engine::VideoClip* AbLoadVideo(std::string_view videoName);
    static engine::Sprite* ResourcesLoadTipSprite(std::string_view spriteName);
    static engine::Sprite* ResourcesLoadTipEmojiSprite(std::string_view spriteName);

private:
    struct Caches {
        Cache<engine::Sprite> allItemSpritesDict;
        Cache<engine::Sprite> allPortraitsDict;
        Cache<engine::AudioClip> EffectAudioClips;
        Cache<engine::AudioClip> DiaAudioClips;
        Cache<engine::VideoClip> allVideos;
    };

    // The caches of the running game (a new runtime starts with empty ones).
    static Caches& caches();
    static engine::Sprite* LoadCachedSprite(std::string_view bundle, std::string_view name,
                                            Cache<engine::Sprite>& cache);
    static engine::AudioClip* LoadCachedClip(std::string_view bundle, std::string_view name,
                                             Cache<engine::AudioClip>& cache, bool missingIsError);
};
