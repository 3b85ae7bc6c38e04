/*
 * Checks the shipped sounds and cut-scenes against their declarations, the names the game looks
 * up, the dialogue table and limits on length and size. The ShippedSound tests run with a headless
 * runtime and use two views of the same content: the ListedClip records read straight from the
 * lists, and the clips that the engine's own loaders return. The ShippedSoundRules tests pin down
 * the helpers those checks rest on, and the ShippedVideo test needs no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetFileCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/video/Mp4MovieHeader.h"
#include "flow/BookView.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/AssetsManager.h"
#include "tests/ContentFolder.h"
#include "tests/media/ShippedMedia.h"

using namespace engine;
using shippedmedia::ListedClip;

namespace fs = std::filesystem;

namespace {

// The game running on its shipped content, headless.
class ShippedSound : public ::testing::Test, protected ShippedContent {
protected:
    // The ShippedContent base is built before rt and destroyed after it, so what it sets up is
    // there for the runtime's whole life.
    ShippedSound() : rt(Options()) {}

    // Gives a fresh vector on each call, which is why the filters below may move clips out of it.
    static std::vector<ListedClip> Clips() { return shippedmedia::ListedClips(shippedmedia::ShippedContentRoot()); }

    static std::vector<ListedClip> ClipsOf(const std::string& bundle) {
        std::vector<ListedClip> found;
        for (ListedClip& clip : Clips())
            if (clip.bundle == bundle) found.push_back(std::move(clip));
        return found;
    }

    // A resource clip has an empty bundle and is named by its path under Resources, so both
    // conditions together pick the BGM folder and leave out a bundle clip of a similar name.
    static std::vector<ListedClip> Music() {
        std::vector<ListedClip> found;
        for (ListedClip& clip : Clips())
            if (clip.bundle.empty() && clip.name.starts_with("BGM/")) found.push_back(std::move(clip));
        return found;
    }

    HeadlessRuntime rt;
};

// The page-turn sound a book plays unless its scene names another.
std::string BookTurnSound() {
    // Reads the value from a newly added component instead of repeating it here, so the test
    // follows when the default changes.
    GameObject& book = GameObject::Create("Book");
    book.SetActive(false);
    return book.AddComponent<BookView>().turnSound;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The headless game times a sound by its declared length (a voice line holds automatic dialogue
// until it ends), so the declaration must be the file's.
TEST_F(ShippedSound, EveryListedClipIsASoundFileOfItsDeclaredLength) {
    const std::vector<ListedClip> clips = Clips();
    // Without a minimum, an empty list would pass the loop below with nothing checked.
    ASSERT_GE(clips.size(), 20u);
    for (const ListedClip& clip : clips) {
        SCOPED_TRACE(clip.listedIn + ": " + clip.name);
        EXPECT_EQ(AssetFileCheck::Sound(clip.file), "");
        const std::optional<double> seconds = shippedmedia::SoundFileSeconds(clip.file);
        // Stops the test here, because the lines below dereference the value.
        ASSERT_TRUE(seconds.has_value()) << clip.file << " gives no length";
        // Allows one millisecond for rounding in the list: 1.5 declared against 1.5004 measured
        // passes, against 1.502 it fails. A missing length, read as -1, fails too.
        EXPECT_NEAR(clip.length, *seconds, 0.001);
        EXPECT_GT(*seconds, 0.03) << "a sound that can be heard";
    }
}

// Every name the game's code or its scenes ask for, found through the same lookups the game uses.
TEST_F(ShippedSound, TheSoundsTheGameAsksForByNameAreFound) {
    // Chooses the lookup: Effect goes through AssetsManager, Music gets "BGM/" put before its
    // name, and Resource is loaded by its path as written.
    enum class Kind { Effect, Music, Resource };
    struct Case {
        Kind kind;
        std::string name;
        const char* what;
    };
    // The first two names are taken from the code that uses them; the others are spelled out and
    // must be changed here when a sound is renamed. The last text of each case only explains a
    // failure.
    const Case cases[] = {
        {Kind::Effect, UIPlayerItemsListCtrl::pickAudioClickName, "an item enters the bar"},
        {Kind::Effect, BookTurnSound(), "a book's page turns"},
        {Kind::Effect, "c_书本翻页", "a book's page flips"},
        {Kind::Effect, "c_点击", "a tap on a button"},
        {Kind::Effect, "c_打开", "a panel opens"},
        {Kind::Effect, "c_关闭", "a panel closes"},
        {Kind::Effect, "c_错误", "a wrong answer"},
        {Kind::Effect, "c_成功", "a solved step"},
        {Kind::Effect, "c_开门", "a door opens"},
        {Kind::Effect, "s0_dengbh", "a light switch"},
        {Kind::Effect, "s0_lianjiecz", "a connection made"},
        {Kind::Effect, "s0_拖动椅子", "the guide's chair dragged"},
        {Kind::Effect, "s0_电表箱", "the guide's meter box"},
        {Kind::Effect, "s0_撕开", "the guide's bag torn open"},
        {Kind::Effect, "s0_开锁", "the guide's door unlocked"},
        {Kind::Effect, "s0_书架滑动", "the guide's bookshelf slides"},
        {Kind::Music, "诡异风铃_mix2", "the title"},
        {Kind::Music, "书房暖灯_mix1", "the guide"},
        {Kind::Music, "旧宅钟摆_mix1", "chapter 1"},
        {Kind::Music, "夜屋猫步_mix1", "chapter 2"},
        {Kind::Music, "桃林灯笼_mix1", "chapter 3"},
        {Kind::Music, "八音盒_mix1", "chapter 4"},
        {Kind::Music, "月下剑影_mix1", "chapter 5"},
        {Kind::Resource, "Audio/Intro", "the boot scene's intro"},
    };
    // Opened before the lookups, so an error logged during one fails the test even if a clip comes
    // back.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " (" + c.what + ")");
        const AudioClip* clip = c.kind == Kind::Effect  ? AssetsManager::AbLoadEffectAudioClip(c.name)
                                : c.kind == Kind::Music ? Resources::Load<AudioClip>("BGM/" + c.name)
                                                        : Resources::Load<AudioClip>(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(fs::is_regular_file(clip->path())) << clip->path();
        EXPECT_GT(clip->length(), 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShippedSound, MusicLoopsLastTwentyToFortySecondsAndAllSoundStaysSmall) {
    const std::vector<ListedClip> music = Music();
    // An exact count, so adding or removing a piece under BGM means changing it here.
    ASSERT_EQ(music.size(), 7u) << "the title and six chapters";
    for (const ListedClip& loop : music) {
        SCOPED_TRACE(loop.name);
        // Uses the declared length, which EveryListedClipIsASoundFileOfItsDeclaredLength ties to
        // the file itself.
        EXPECT_GE(loop.length, 20);
        EXPECT_LE(loop.length, 40);
        EXPECT_TRUE(loop.file.ends_with(".ogg"));
        // 160 KiB over the full 40 seconds comes to about 33 kbit/s, and over 20 seconds to about
        // 66 kbit/s.
        EXPECT_LE(fs::file_size(loop.file), 160u * 1024) << "a loop at a low rate";
    }
    uintmax_t total = 0;
    // Voice lines are left out of the sum. Seven loops at their limit take 1120 of the 1536 KiB,
    // which leaves 416 for the effects and the intro.
    for (const ListedClip& clip : Clips())
        if (clip.bundle != "diaaudio") total += fs::file_size(clip.file);
    EXPECT_LE(total, 1536u * 1024) << "music, effects and the intro together";
}

// A row whose text changed after it was voiced keeps a voice line that says something else: the
// voicing script writes the text it spoke beside each clip, and this holds the two together.
TEST_F(ShippedSound, EveryDialogueRowWithWordsHasTheVoiceLineOfItsText) {
    const std::string table = shippedmedia::ShippedContentRoot() + "/Resources/Json/DialogueData.json";
    const nlohmann::json rows = nlohmann::json::parse(ReadFile(table));
    std::map<std::string, ListedClip> voices;
    // The key is copied before the clip is moved, since a pair builds its first member first. If a
    // name is listed twice, the first entry stays.
    for (ListedClip& clip : ClipsOf("diaaudio")) voices.emplace(clip.name, std::move(clip));
    std::map<std::string, bool> rowIds;
    LogCapture log;
    for (const nlohmann::json& row : rows) {
        // Voice clips are named by the plain decimal id, so row 7 is looked up as "7".
        const std::string id = std::to_string(row.at("DialogID").get<int>());
        const std::string text = row.value("Info", std::string());
        // Noted before the check for words, so a clip wrongly made for a wordless row is reported
        // once below and not again as nobody's line.
        rowIds[id] = true;
        SCOPED_TRACE("dialogue " + id + " " + text);
        const auto voice = voices.find(id);
        // A row without "Info" reads as empty text and so must have no voice line either.
        if (!shippedmedia::HasWordsToSpeak(text)) {
            EXPECT_EQ(voice, voices.end()) << "a line without words is not voiced";
            continue;
        }
        ASSERT_NE(voice, voices.end()) << "no voice line: run tools/make-voices.sh";
        // Compares the whole text byte for byte, so even a changed punctuation mark calls for a
        // new voice line.
        EXPECT_EQ(voice->second.line, text) << "the voice line says an older text: run tools/make-voices.sh";
        EXPECT_NE(AssetsManager::AbLoadDiaAudioClip(id), nullptr);
    }
    // The other direction: a clip whose row was deleted or renumbered is found only here, as the
    // loop above starts from the rows.
    for (const auto& [name, clip] : voices) EXPECT_TRUE(rowIds.contains(name)) << name << " is nobody's line";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(ShippedSoundRules, OnlyALineWithWordsIsVoiced) {
    struct Case {
        const char* text;
        bool words;
    };
    // Covers ASCII, general, CJK and full-width punctuation alone, and one word followed by
    // punctuation, where a single word is enough.
    const Case cases[] = {
        {"门后面还有一个房间。", true},
        {"……", false},
        {"", false},
        {"  ", false},
        {"——！？", false},
        {"“……”（）《》、", false},
        {"A", true},
        {"3", true},
        {"嗯……", true},
        {"~ ... !", false},
        {"，。：；", false},
    };
    for (const Case& c : cases) EXPECT_EQ(shippedmedia::HasWordsToSpeak(c.text), c.words) << '"' << c.text << '"';
}

TEST(ShippedSoundRules, LengthsComeFromTheFilesOwnHeaders) {
    const std::string testdata = ESCAPE_SOURCE_DIR "/tests/items/content-bar/AssetBundles/effectaudio/c_huoqu.wav";
    ASSERT_TRUE(shippedmedia::SoundFileSeconds(testdata).has_value());
    TempDir dir("sound-lengths");
    // These 25 bytes have the right first four but are shorter than the 27-byte page header, so
    // the Ogg reader stops before reading a segment count. The temporary stream closes at the end
    // of the statement, so the text is on disk before it is measured.
    std::ofstream(dir.File("not-a-sound.ogg")) << "OggS but nothing after it";
    std::ofstream(dir.File("empty.wav"));
    EXPECT_FALSE(shippedmedia::SoundFileSeconds(dir.File("not-a-sound.ogg")).has_value());
    EXPECT_FALSE(shippedmedia::SoundFileSeconds(dir.File("empty.wav")).has_value());
    // This file is never created; it reads as empty and gives no length instead of throwing.
    EXPECT_FALSE(shippedmedia::SoundFileSeconds(dir.File("missing.ogg")).has_value());
}

// The cut-scenes the guide and the boot scene play: H.264 MP4 files of 8 to 15 s that stay small.
TEST(ShippedVideo, TheIntroAndTheGuidesCutScenesAreShortSmallMp4Files) {
    for (const char* name : {"Intro", "Start", "1"}) {
        SCOPED_TRACE(name);
        const std::string file = shippedmedia::ShippedContentRoot() + "/StreamingAssets/Video/" + name + ".mp4";
        // Ends the test at the first file that fails the check, so the header is read only from
        // one that passed.
        ASSERT_EQ(AssetFileCheck::Video(file), "");
        const double length = Mp4MovieHeader::ReadFile(file).length();
        EXPECT_GE(length, 8);
        EXPECT_LE(length, 15);
        // 800 KiB over 15 seconds is about 437 kbit/s for everything in the file; a shorter one
        // may use more.
        EXPECT_LE(fs::file_size(file), 800u * 1024);
    }
}
