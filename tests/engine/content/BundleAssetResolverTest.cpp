/*
 * Checks that assets are found by type and name in loaded bundles, and that a prefab being
 * instantiated gets its sprites through the same lookup. The tests write small bundle folders into
 * a temporary directory, load them and compare the resolver's answers with what the bundles
 * themselves hand out. A resolver built without arguments looks through the loaded bundles, while
 * one given a list looks only in that list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleAssetResolver.h"
#include "engine/content/Prefab.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

class BundleAssetResolverTest : public ::testing::Test {
protected:
    AssetBundle* Bundle(const std::string& name, const std::string& assetsJson) {
        const std::string folder = root.path() + "/" + name;
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadFromFile reads the folder.
        std::ofstream(folder + "/bundle.json") << "{\"assets\": " << assetsJson << "}";
        return AssetBundle::LoadFromFile(folder);
    }

    TempDir root{"bundles"};
    HeadlessRuntime rt;
    LogCapture log;
};

}  // namespace

TEST_F(BundleAssetResolverTest, SettingsFindTheirAssetsInBundlesByNameAndType) {
    AssetBundle* items = Bundle("itemsprites", R"([{"name": "12001", "type": "Sprite", "file": "12001.png",
                                                    "size": [256, 128]}])");
    AssetBundle* sounds = Bundle("effectaudio", R"([{"name": "12001", "type": "AudioClip", "length": 1}])");
    ASSERT_TRUE(items && sounds);
    const BundleAssetResolver all;
    // Both bundles hold an asset named 12001, so the type has to pick between them; no bundle has
    // a Material of that name, which gives null.
    EXPECT_EQ(all.FindAsset(AssetType::Sprite, "12001"), items->LoadAsset("12001"));
    EXPECT_EQ(all.FindAsset(AssetType::AudioClip, "12001"), sounds->LoadAsset("12001"));
    EXPECT_EQ(all.FindAsset(AssetType::Material, "12001"), nullptr);

    const BundleAssetResolver onlySounds({sounds});
    EXPECT_EQ(onlySounds.FindAsset(AssetType::Sprite, "12001"), nullptr);

    std::vector<LoadProblem> problems;
    auto prefab = Prefab::Parse(R"({"name": "Slot", "components": [{"type": "Image", "sprite": "12001"},
                                                                 {"type": "SpriteRenderer", "sprite": "99999"}]})",
                                "slot.json");
    GameObject& slot = prefab->Instantiate(nullptr, &all, &problems);
    EXPECT_EQ(slot.GetComponent<Image>()->sprite(), items->LoadAsset("12001"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "SpriteRenderer.sprite: unknown sprite \"99999\"");
}

TEST_F(BundleAssetResolverTest, AnUnloadedBundleIsSkipped) {
    AssetBundle* items = Bundle("itemsprites", R"([{"name": "key", "type": "Sprite", "file": "key.png",
                                                    "size": [8, 8]}])");
    ASSERT_NE(items, nullptr);
    const BundleAssetResolver chosen({items});
    ASSERT_NE(chosen.FindAsset(AssetType::Sprite, "key"), nullptr);
    // The resolver was built before the unload and still lists this bundle, so the lookup itself
    // has to pass over it.
    items->Unload(true);
    EXPECT_EQ(chosen.FindAsset(AssetType::Sprite, "key"), nullptr);
    EXPECT_EQ(BundleAssetResolver().FindAsset(AssetType::Sprite, "key"), nullptr);
}
