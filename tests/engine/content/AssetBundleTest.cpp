/*
 * Checks how a bundle folder, described by its bundle.json, is loaded, queried and unloaded. The
 * fixture writes each list into a temporary folder and hands the path to the loader, while
 * LogCapture counts the errors that come with null results. Failures fall into two stages: a bad
 * list makes the whole bundle null, whereas an entry that cannot be turned into an asset gives
 * null only when that asset is asked for. One test needs no folder and works out the dependency
 * order from a manifest built in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleManifest.h"
#include "engine/content/TextAsset.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

class AssetBundleTest : public ::testing::Test {
protected:
    // Pastes assetsJson in unescaped, so a test can pass malformed text as easily as a good list.
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the folder is returned. Calling again with the same name overwrites the list.
    std::string Bundle(const std::string& name, const std::string& assetsJson) {
        const std::string folder = root.path() + "/" + name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/bundle.json") << "{\"assets\": " << assetsJson << "}";
        return folder;
    }

    TempDir root{"bundles"};
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(AssetBundleTest, LoadsEachAssetTypeWithItsMetadataOnce) {
    const std::string folder = Bundle("itemsprites", R"([
        {"name": "12001", "type": "Sprite", "file": "12001.png", "size": [256, 128], "pivot": [0, 1],
         "pixelsPerUnit": 64},
        {"name": "c_click", "type": "AudioClip", "file": "c_click.ogg", "length": 0.35},
        {"name": "intro", "type": "VideoClip", "file": "intro.mp4", "length": 12.5},
        {"name": "notes", "type": "TextAsset", "file": "notes.txt"}])");
    // Only the text file is written. The picture, sound and video do not exist on disk, yet their
    // assets load below, because size and length come from the list.
    std::ofstream(folder + "/notes.txt") << "hello";
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "itemsprites");

    auto* sprite = bundle->LoadAsset<Sprite>("12001");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 256);
    EXPECT_EQ(sprite->texture()->sourcePath(), folder + "/12001.png") << "the picture file a backend decodes";
    EXPECT_EQ(sprite->rect().height, 128);
    EXPECT_EQ(sprite->pivot(), Vector2(0, 1));
    // World size is the pixel size over pixelsPerUnit: 256 / 64 = 4 and 128 / 64 = 2.
    EXPECT_EQ(sprite->worldSize(), Vector2(4, 2));
    // The untyped call returns the same object as the typed one above, so callers may compare
    // assets by pointer.
    EXPECT_EQ(bundle->LoadAsset("12001"), sprite) << "made once";

    EXPECT_FLOAT_EQ(bundle->LoadAsset<AudioClip>("c_click")->length(), 0.35f);
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("c_click")->path(), folder + "/c_click.ogg");
    EXPECT_EQ(bundle->LoadAsset<VideoClip>("intro")->path(), folder + "/intro.mp4");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes")->text(), "hello");
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("12001"), nullptr) << "wrong type reads as none";
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
}

TEST_F(AssetBundleTest, MissingMalformedAndDuplicateBundlesAreNone) {
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(root.path() + "/nothing"), nullptr);
    std::filesystem::create_directories(root.path() + "/broken");
    // The array and the outer object are left unclosed, so this fails as JSON before the numeric
    // name matters.
    std::ofstream(root.path() + "/broken/bundle.json") << "{\"assets\": [{\"name\": 1}";
    EXPECT_EQ(AssetBundle::LoadFromFile(root.path() + "/broken"), nullptr);
    // The path climbs out of the bundle's folder, and that one entry is enough to refuse the whole
    // bundle at load time.
    const std::string escape = Bundle("escape", R"([{"name": "x", "type": "TextAsset", "file": "../../secret"}])");
    EXPECT_EQ(AssetBundle::LoadFromFile(escape), nullptr);
    const std::string good = Bundle("good", "[]");
    ASSERT_NE(AssetBundle::LoadFromFile(good), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile(good), nullptr) << "a bundle loads once";
    // One error each for the missing folder, the broken list, the escaping path and the second
    // load of "good".
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(AssetBundleTest, AnAssetThatCannotBeMadeIsReportedAndNone) {
    LogCapture log;
    AssetBundle* bundle = AssetBundle::LoadFromFile(Bundle("bad", R"([
        {"name": "nosize", "type": "Sprite"}, {"name": "odd", "type": "Hologram"},
        {"name": "short", "type": "AudioClip", "length": -1}])"));
    // The list itself is valid, so the bundle loads; each bad entry is reported only when it is
    // asked for in the loop below.
    ASSERT_NE(bundle, nullptr);
    for (const char* name : {"nosize", "odd", "short"}) EXPECT_EQ(bundle->LoadAsset(name), nullptr) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(AssetBundleTest, AnSvgSpriteWithoutASizeTakesThePicturesOwn) {
    LogCapture log;
    const std::string folder = Bundle("rooms", R"([
        {"name": "door", "type": "Sprite", "file": "door.svg"},
        {"name": "wall", "type": "Sprite", "file": "wall.svg", "size": [540, 960]},
        {"name": "blank", "type": "Sprite", "file": "blank.svg"},
        {"name": "gone", "type": "Sprite", "file": "gone.svg"}])");
    // The viewBox alone supplies the 300 by 600 size, as neither this file nor its list entry
    // states a width or height.
    std::ofstream(folder + "/door.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 600"/>)";
    std::ofstream(folder + "/wall.svg") << R"(<svg width="1080" height="1920"/>)";
    // "blank" has no size in the list or in the picture, and "gone.svg" is never written; these
    // two give the two errors counted at the end.
    std::ofstream(folder + "/blank.svg") << "<svg/>";
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder);
    ASSERT_NE(bundle, nullptr);
    const Sprite* door = bundle->LoadAsset<Sprite>("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->texture()->width(), 300);
    EXPECT_EQ(door->texture()->height(), 600);
    EXPECT_EQ(door->rect().height, 600);
    EXPECT_EQ(bundle->LoadAsset<Sprite>("wall")->texture()->width(), 540) << "a given size wins";
    EXPECT_EQ(bundle->LoadAsset("blank"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("gone"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(AssetBundleTest, AsyncLoadsCompleteOnTheNextFrame) {
    AssetBundle* bundle =
        AssetBundle::LoadFromFile(Bundle("effectaudio", R"([{"name": "c_door", "type": "AudioClip", "length": 1}])"));
    // Both requests stay pending until the runtime steps. A name that is not in the bundle still
    // completes, with a null asset, so code waiting on isDone does not hang.
    AssetRequest& request = bundle->LoadAssetAsync("c_door");
    AssetRequest& missing = bundle->LoadAssetAsync("c_none");
    EXPECT_FALSE(request.isDone());
    rt.Step();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.asset(), bundle->LoadAsset("c_door"));
    EXPECT_TRUE(missing.isDone());
    EXPECT_EQ(missing.asset(), nullptr);
}

TEST_F(AssetBundleTest, UnloadKeepsLoadedAssetsUnlessAskedToFreeThem) {
    const std::string folder = Bundle("portrait", R"([{"name": "su", "type": "Sprite", "size": [8, 8]},
        {"name": "li", "type": "Sprite", "size": [8, 8]}])");
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder);
    // Ref tests false once its object has been destroyed, which lets the test observe whether
    // Unload freed the asset without touching a dangling pointer.
    Ref<Object> kept(bundle->LoadAsset("su"));
    bundle->Unload(false);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The old pointer is not used after Unload; the folder has to be loaded again to get a bundle.
    bundle = AssetBundle::LoadFromFile(folder);
    ASSERT_NE(bundle, nullptr) << "an unloaded bundle can be loaded again";
    Ref<Object> freed(bundle->LoadAsset("li"));
    bundle->Unload(true);
    EXPECT_FALSE(freed);
}

TEST(AssetBundleManifest, AllDependenciesComeDeepestFirstEachOnce) {
    AssetBundleManifest manifest("AssetBundleManifest", {{"scene1", {"itemsprites", "shared"}},
                                                         {"itemsprites", {"atlas"}},
                                                         {"shared", {"atlas"}},
                                                         {"loop", {"loop2"}},
                                                         {"loop2", {"loop"}}});
    // Walking "scene1" goes into "itemsprites" and from there to "atlas", so "atlas" is listed
    // first. "shared" needs "atlas" too, but it is already listed and is not repeated.
    EXPECT_EQ(manifest.GetAllDependencies("scene1"), (std::vector<std::string>{"atlas", "itemsprites", "shared"}));
    // "atlas" appears only as a dependency and has no entry of its own; it gives an empty list
    // just as an unknown name does.
    EXPECT_TRUE(manifest.GetAllDependencies("atlas").empty());
    EXPECT_TRUE(manifest.GetAllDependencies("unknown").empty());
    LogCapture log;
    // "loop" leads to "loop2" and back to "loop". The way back is logged once, and the starting
    // bundle is left out of its own result.
    EXPECT_EQ(manifest.GetAllDependencies("loop"), (std::vector<std::string>{"loop2"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a cycle is reported, not followed";
}

TEST_F(AssetBundleTest, HostileBundleListsAreNoneWithOneShortErrorLine) {
    // Deep enough to overflow the stack of a parser that recurses without a limit. The brackets
    // are balanced, so depth is the only reason to refuse it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* label;
        std::string assets;
        const char* reason;
    };
    // The NUL case passes an explicit length of 3, since building a string from the literal alone
    // would stop at the NUL. The bytes ed a0 80 would encode a surrogate, which UTF-8 forbids. The
    // number 1e400 does not fit even a double, so it fails the whole list while parsing.
    const Case cases[] = {
        {"a number too large for a double", R"([{"name": "a", "type": "AudioClip", "length": 1e400}])",
         "number overflow"},
        {"nesting 100000 levels deep", "[{\"name\": \"a\", \"type\": \"Material\", \"extra\": " + deep + "}]",
         "nested deeper than"},
        {"a NUL byte", std::string("[]\0", 3), "a NUL byte"},
        {"a name that is not UTF-8", "[{\"name\": \"\xed\xa0\x80\", \"type\": \"TextAsset\"}]", "parse error"},
        {"a name that is not a string", R"([{"name": 1, "type": "TextAsset"}])", "type must be string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        // All cases share one folder name. That works because each failed load leaves no bundle
        // registered there, and Bundle rewrites the list on the next pass.
        EXPECT_EQ(AssetBundle::LoadFromFile(Bundle("hostile", c.assets)), nullptr);
        // Must be an ASSERT, because the lines below read log.lines[0].
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("the bundle list")) << log.lines[0].text;
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines[0].text;
        // Keeps the error from quoting the input back, which for the nested case is over 200000
        // characters.
        EXPECT_LT(log.lines[0].text.size(), 400u);
    }
}

// Numbers an asset's type reads must fit what it reads them into; the rest of the bundle loads.
TEST_F(AssetBundleTest, AssetNumbersOutOfRangeAreReportedAndNone) {
    LogCapture log;
    // 3e9 fits a float but not a 32-bit int, so "wide" and "tall" fail the size check. 1e39 fits a
    // double but exceeds the float maximum of about 3.4e38, so the list parses and the failure
    // comes when the asset reads the number.
    AssetBundle* bundle = AssetBundle::LoadFromFile(Bundle("ranges", R"([
        {"name": "wide", "type": "Sprite", "size": [3e9, 16]},
        {"name": "tall", "type": "Sprite", "size": [16, -3e9]},
        {"name": "vast", "type": "Sprite", "size": [1e39, 16]},
        {"name": "far", "type": "Sprite", "size": [16, 16], "rect": [0, 0, 1e39, 16]},
        {"name": "dense", "type": "Sprite", "size": [16, 16], "pixelsPerUnit": -1e39},
        {"name": "long", "type": "AudioClip", "length": 1e39},
        {"name": "bright", "type": "Material", "colors": {"_Color": [1, 1e39, 1]}},
        {"name": "heavy", "type": "Material", "floats": {"_Strength": 1e39}},
        {"name": "fine", "type": "Sprite", "size": [16, 16]}])"));
    ASSERT_NE(bundle, nullptr);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"wide", "a sprite needs a \"size\" from [1, 1]"},
        {"tall", "a sprite needs a \"size\" from [1, 1]"},
        {"vast", "\"size\" is out of the range of a float"},
        {"far", "\"rect\" is out of the range of a float"},
        {"dense", "\"pixelsPerUnit\" is out of the range of a float"},
        {"long", "\"length\" is out of the range of a float"},
        {"bright", "the colour \"_Color\" is out of the range of a float"},
        {"heavy", "the float \"_Strength\" is out of the range of a float"},
    };
    for (const Case& c : cases) {
        // Cleared on each pass so that a message from an earlier case cannot satisfy this one.
        log.lines.clear();
        EXPECT_EQ(bundle->LoadAsset(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name << ": " << (log.lines.empty() ? "" : log.lines[0].text);
    }
    // Loading one good asset after all the failures shows that bad neighbours do not spoil the
    // bundle.
    EXPECT_NE(bundle->LoadAsset<Sprite>("fine"), nullptr);
}
