/*
 * Gives tests an asset resolver whose contents are under their control. The Add methods build a
 * small asset and pass it to Keep, which takes ownership and hands back a reference, so a test can
 * compare what a loader resolved with the object it added. FindAsset searches by type and name
 * together, so a sprite and a material may share a name, and an unknown pair gives null.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetResolver.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

// Hands out assets that a test adds by name.
class FakeAssets : public engine::AssetResolver {
public:
    engine::Sprite& AddSprite(const std::string& name) {
        auto sprite = std::make_unique<engine::Sprite>(name, nullptr, engine::Rect{0, 0, 64, 32});
        return static_cast<engine::Sprite&>(Keep(engine::AssetType::Sprite, std::move(sprite)));
    }
    engine::Material& AddMaterial(const std::string& name) {
        auto material = std::make_unique<engine::Material>("Sprites/Default", name);
        return static_cast<engine::Material&>(Keep(engine::AssetType::Material, std::move(material)));
    }
    engine::AudioClip& AddClip(const std::string& name, float length = 1) {
        auto clip = std::make_unique<engine::AudioClip>(name, length);
        return static_cast<engine::AudioClip&>(Keep(engine::AssetType::AudioClip, std::move(clip)));
    }
    engine::Texture2D& AddTexture(const std::string& name) {
        auto texture = std::make_unique<engine::Texture2D>(name, 4, 4);
        return static_cast<engine::Texture2D&>(Keep(engine::AssetType::Texture, std::move(texture)));
    }

    engine::Object* FindAsset(engine::AssetType type, std::string_view name) const override {
        auto it = assets_.find({type, std::string(name)});
        return it == assets_.end() ? nullptr : it->second.get();
    }

private:
    // The reference is taken before the move because asset is null afterwards. Adding the same
    // type and name again replaces the earlier asset, which ends the life of the reference
    // returned for it.
    engine::Object& Keep(engine::AssetType type, std::unique_ptr<engine::Object> asset) {
        engine::Object& ref = *asset;
        assets_[{type, ref.name()}] = std::move(asset);
        return ref;
    }

    std::map<std::pair<engine::AssetType, std::string>, std::unique_ptr<engine::Object>> assets_;
};
