#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Sprite.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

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
    Write("Json/ItemData.json", "changed");
    EXPECT_EQ(Resources::LoadTextAsset("Json/ItemData"), table) << "kept for the run";
}

TEST_F(ResourcesTest, TriesJsonThenTxtThenBytes) {
    Write("Notes/a.txt", "txt");
    Write("Notes/a.bytes", "bytes");
    Write("Notes/b.bytes", "bytes");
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
    Write("../outside.json", "secret");
    LogCapture log;
    for (const char* path : {"../outside", "/etc/passwd", "", "Json/../../outside", "Json//ItemData", "a\\b"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadTextAsset(path), nullptr);
        EXPECT_EQ(Resources::FilePathOf(path, ".json"), "");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}

TEST_F(ResourcesTest, DescribedAssetsLoadByPathAndType) {
    Write("Tip/TipSprites/smile.asset.json", R"({"type": "Sprite", "file": "smile.png", "size": [64, 32]})");
    Write("BGM/theme.asset.json", R"({"type": "AudioClip", "file": "theme.ogg", "length": 93.5})");
    Sprite* smile = Resources::Load<Sprite>("Tip/TipSprites/smile");
    ASSERT_NE(smile, nullptr);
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
