/*
 * Checks lookup of content by path under a Resources folder that the fixture writes on disk. A
 * path has no extension: text is found by trying several, and other assets come from a descriptor
 * with the ending .asset.json. Results are compared by pointer to show that a second request gives
 * the same object. A captured log tells a plain miss, which is silent, from a bad path or
 * descriptor, which is an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Sprite.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// Base classes are built before members and destroyed after them, so the content folder exists
// before the runtime starts and outlasts it.
class ResourcesTest : public ::testing::Test, protected ContentFolder {
protected:
    ResourcesTest() : rt(Options()) {}

    // A file under the content folder's Resources.
    void Write(const std::string& relative, const std::string& text) {
        ContentFolder::Write("Resources/" + relative, text);
    }

    HeadlessRuntime rt;
};

}  // namespace

TEST_F(ResourcesTest, LoadsATextAssetByPathWithoutExtensionOnce) {
    Write("Json/ItemData.json", "[{\"id\": 12001}]");
    TextAsset* table = Resources::LoadTextAsset("Json/ItemData");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "ItemData");
    EXPECT_EQ(table->text(), "[{\"id\": 12001}]");
    // The file now differs from what was loaded; getting the same pointer below shows that the
    // first result is reused.
    Write("Json/ItemData.json", "changed");
    EXPECT_EQ(Resources::LoadTextAsset("Json/ItemData"), table) << "kept for the run";
}

TEST_F(ResourcesTest, TriesJsonThenTxtThenBytes) {
    Write("Notes/a.txt", "txt");
    Write("Notes/a.bytes", "bytes");
    Write("Notes/b.bytes", "bytes");
    // Notes/a has no .json file, so .txt wins over .bytes; Notes/b falls through to .bytes.
    EXPECT_EQ(Resources::LoadTextAsset("Notes/a")->text(), "txt");
    EXPECT_EQ(Resources::LoadTextAsset("Notes/b")->text(), "bytes");
}

TEST_F(ResourcesTest, AMissingResourceIsNullAndQuiet) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadTextAsset("Json/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Tip/TipSprites/none"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "the caller says what is missing";
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
    // This lands beside Resources, not in it, so the first path below would reach a real file if
    // the parent step were followed.
    Write("../outside.json", "secret");
    LogCapture log;
    for (const char* path : {"../outside", "/etc/passwd", "", "Json/../../outside", "Json//ItemData", "a\\b"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadTextAsset(path), nullptr);
        EXPECT_EQ(Resources::FilePathOf(path, ".json"), "");
    }
    // Twelve calls were made, two for each path, yet six errors are expected: a refused path is
    // not logged by both calls.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}

TEST_F(ResourcesTest, DescribedAssetsLoadByPathAndType) {
    Write("Tip/TipSprites/smile.asset.json", R"({"type": "Sprite", "file": "smile.png", "size": [64, 32]})");
    Write("BGM/theme.asset.json", R"({"type": "AudioClip", "file": "theme.ogg", "length": 93.5})");
    Sprite* smile = Resources::Load<Sprite>("Tip/TipSprites/smile");
    ASSERT_NE(smile, nullptr);
    // The name comes from the last part of the path; the descriptor gives none.
    EXPECT_EQ(smile->name(), "smile");
    EXPECT_EQ(smile->rect().width, 64);
    EXPECT_EQ(Resources::Load<Sprite>("Tip/TipSprites/smile"), smile);
    EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("BGM/theme")->length(), 93.5f);
    EXPECT_EQ(Resources::Load<Sprite>("BGM/theme"), nullptr) << "another type reads as none";
    LogCapture log;
    Write("Bad/thing.asset.json", R"({"file": "x"})");
    EXPECT_EQ(Resources::Load<Sprite>("Bad/thing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a malformed descriptor is reported";
}

TEST_F(ResourcesTest, AnAudioMixerIsDescribedByItsGroupsAndTheirVolumeParameters) {
    Write("Audio/GameMixer.asset.json", R"({"type": "AudioMixer", "groups": [{"path": "Master"},
        {"path": "Master/Bgm", "volume": "BgmVolume"}, {"path": "Master/Effect", "volume": "EffectVolume"}],
        "parameters": {"Echo": -10}})");
    AudioMixer* mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name(), "GameMixer");
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/GameMixer"), mixer);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 3u);
    const std::vector<AudioMixerGroup*> bgm = mixer->FindMatchingGroups("Bgm");
    ASSERT_EQ(bgm.size(), 1u);
    EXPECT_EQ(bgm[0]->name(), "Bgm");
    EXPECT_EQ(bgm[0]->volumeParameter(), "BgmVolume");
    // Starts at 1 so that the 0 expected below must have been written by GetFloat.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("EffectVolume", db));
    EXPECT_EQ(db, 0) << "a group's volume starts at 0 dB";
    EXPECT_TRUE(mixer->GetFloat("Echo", db));
    EXPECT_EQ(db, -10);
    EXPECT_EQ(mixer->FindMatchingGroups("Master")[0]->volumeParameter(), "") << "a group may have no volume";
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/GameMixer"), nullptr) << "another type reads as none";
}

TEST_F(ResourcesTest, AMalformedAudioMixerIsReportedAndIsNone) {
    // In order: no groups, a group without a path, an empty path, a path whose last part is empty,
    // a parameter that is not a number, and one past the float maximum of about 3.4e38.
    const char* descriptors[] = {
        R"({"type": "AudioMixer"})",
        R"({"type": "AudioMixer", "groups": [{"volume": "BgmVolume"}]})",
        R"({"type": "AudioMixer", "groups": [{"path": ""}]})",
        R"({"type": "AudioMixer", "groups": [{"path": "Master/"}]})",
        R"({"type": "AudioMixer", "groups": [{"path": "Master"}], "parameters": {"Echo": "loud"}})",
        R"({"type": "AudioMixer", "groups": [{"path": "Master"}], "parameters": {"Echo": 1e39}})",
    };
    int n = 0;
    for (const char* descriptor : descriptors) {
        SCOPED_TRACE(descriptor);
        // Loaded assets are kept by path, so a new path per descriptor makes sure that its own
        // file is read.
        const std::string path = "Audio/Bad" + std::to_string(n++);
        Write(path + ".asset.json", descriptor);
        LogCapture log;
        EXPECT_EQ(Resources::Load<AudioMixer>(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}
