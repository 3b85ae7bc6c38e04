/*
 * Exercises the save store against a real folder: saving, loading, deleting, the index of saved
 * names, refused names, resource tables, batches and the repair done at a start. Tests prepare
 * files either through the store or by writing them directly, then compare exact file text, the
 * folder's listing and the captured log. Restart stands between two runs of the game, and the
 * first store call after it sweeps temporary files and completes the index. Several tests rely on
 * that order, because the index on disk and the list in memory can differ until then.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "persistence/SaveSystem.h"
#include "tests/PermissionsEnforced.h"
#include "tests/persistence/SaveTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

class SaveSystemTest : public ::testing::Test, public SaveFixture {
protected:
    // Sets only the index and the name, so the other members show their defaults in the expected
    // text.
    static SaveTestRoom Room(int index, std::string name = "Hall") {
        SaveTestRoom room;
        room.currentIndex = index;
        room.roomName = std::move(name);
        return room;
    }

    // Lets a test see whether a file was replaced even when its bytes are the same: a new file
    // moved into place has another inode, an untouched one keeps its own. A missing file gives 0.
    ino_t InodeOf(const std::string& name) const {
        struct stat info {};
        return stat(SavePath(name).c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

}  // namespace

TEST_F(SaveSystemTest, TheFirstSaveCreatesTheFolderTheFileAndAnIndexOfThatName) {
    ASSERT_FALSE(fs::exists(SaveDir()));
    LogCapture log;
    SaveSystem::SaveByJSON("Chapter1Hall", Room(2), true);
    EXPECT_EQ(ReadSave("Chapter1Hall"),
              R"({"currentIndex":2,"roomName":"Hall","isOpen":false,"volume":1.0,"pickedIds":[]})");
    // The index lies in the same folder as the records but does not list itself.
    EXPECT_EQ(ReadSave("AllFileText"), R"(["Chapter1Hall"])");
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"AllFileText", "Chapter1Hall"})) << "no temporary file is left";
    EXPECT_EQ(SaveSystem::AllFileNameList(), (std::vector<std::string>{"Chapter1Hall"}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveSystemTest, TheIndexListsEachNameOnceInTheOrderFirstWrittenAndIsRewrittenEachTime) {
    // B is saved before A so that the order of writing can be told from alphabetical order.
    SaveSystem::SaveByJSON("B", Room(1), true);
    SaveSystem::SaveByJSON("A", Room(1), true);
    const ino_t before = InodeOf("AllFileText");
    SaveSystem::SaveByJSON("B", Room(2), true);
    EXPECT_NE(InodeOf("AllFileText"), before) << "the unchanged index is written again";
    SaveSystem::SaveByJSON("C", Room(3), false);
    EXPECT_EQ(ReadSave("AllFileText"), R"(["B","A"])") << "a save without the flag stays out of the index";
    EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>("B")->currentIndex, 2);
    EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>("C")->currentIndex, 3);
}

TEST_F(SaveSystemTest, TheIndexIsReadFromDiskOnEveryUpdate) {
    SaveSystem::SaveByJSON("A", Room(1), true);
    // Changes the index behind the store's back. X, A, B can only come from reading the file
    // again, as a list kept in memory would give A, B.
    WriteSave("AllFileText", R"(["X","A"])");
    SaveSystem::SaveByJSON("B", Room(1), true);
    EXPECT_EQ(ReadSave("AllFileText"), R"(["X","A","B"])");
    EXPECT_EQ(SaveSystem::AllFileNameList(), (std::vector<std::string>{"X", "A", "B"}));
}

TEST_F(SaveSystemTest, AnUnreadableIndexStartsANewOne) {
    WriteSave("AllFileText", R"(["A", 3)");
    LogCapture log;
    SaveSystem::SaveByJSON("B", Room(1), true);
    // The name A is lost with the unreadable text, and there is no file called A that could bring
    // it back.
    EXPECT_EQ(ReadSave("AllFileText"), R"(["B"])");
    EXPECT_TRUE(log.Contains("Failed to load file to " + SavePath("AllFileText")));
}

TEST_F(SaveSystemTest, LoadingANameNeverSavedGivesNoRecordSilentlyAndCreatesTheFolder) {
    LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>("Nothing").has_value());
    EXPECT_FALSE(SaveSystem::LoadFromJSON<std::vector<int>>("Nothing").has_value());
    EXPECT_TRUE(fs::is_directory(SaveDir()));
    // The folder is made, but no index is written while there is nothing to list.
    EXPECT_TRUE(SaveFiles().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveSystemTest, RecordsAndListsRoundTripThroughTheirFiles) {
    SaveTestChapter chapter;
    chapter.chapterName = "第一章";
    chapter.rooms = {Room(1, "A"), Room(2, "B")};
    chapter.rooms[1].pickedIds = {12001, 12005};
    chapter.current = Room(2, "B");
    SaveSystem::SaveByJSON("Chapter1", chapter, true);
    SaveSystem::SaveByJSON("PlayerPickedItemsList", std::vector<int>{11006, 12001}, true);
    const std::optional<SaveTestChapter> back = SaveSystem::LoadFromJSON<SaveTestChapter>("Chapter1");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->chapterName, "第一章");
    ASSERT_EQ(back->rooms.size(), 2u);
    EXPECT_EQ(back->rooms[1].pickedIds, (std::vector<int>{12001, 12005}));
    EXPECT_EQ(back->current.currentIndex, 2);
    // Comparing the optional with a plain vector is true only if it holds a value, so a failed
    // load fails here without being dereferenced.
    EXPECT_EQ(SaveSystem::LoadFromJSON<std::vector<int>>("PlayerPickedItemsList"), (std::vector<int>{11006, 12001}));
    EXPECT_EQ(ReadSave("AllFileText"), R"(["Chapter1","PlayerPickedItemsList"])");
}

TEST_F(SaveSystemTest, AMalformedFileLogsItsFullPathAndGivesNoRecordUntilTheNextSaveReplacesIt) {
    WriteSave("Broken", R"({"currentIndex": 1,)");
    LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>("Broken").has_value());
    // ASSERT and not EXPECT, because the search below needs at least one error line; otherwise it
    // would give the end iterator, which is then dereferenced.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const auto error = std::find_if(log.lines.begin(), log.lines.end(),
                                    [](const LogCapture::Line& line) { return line.level == LogLevel::Error; });
    // rfind with position 0 matches only at the start of the text, so the line must begin with the
    // message and path. The detail follows on a new line, indented by one space.
    EXPECT_EQ(error->text.rfind("Failed to load file to " + SavePath("Broken") + "\n ", 0), 0u) << error->text;
    SaveSystem::SaveByJSON("Broken", Room(4), true);
    EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>("Broken")->currentIndex, 4);
}

TEST_F(SaveSystemTest, AFailedWriteIsDroppedSilentlyAndTheIndexStillGainsTheName) {
    fs::create_directories(SavePath("Blocked"));  // a directory where the file would go
    LogCapture log;
    EXPECT_NO_THROW(SaveSystem::SaveByJSON("Blocked", Room(1), true));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(fs::is_directory(SavePath("Blocked")));
    // The index is updated whether or not the record itself could be written.
    EXPECT_EQ(ReadSave("AllFileText"), R"(["Blocked"])");
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"AllFileText", "Blocked"})) << "no temporary file is left";
}

TEST_F(SaveSystemTest, ARecordThatCannotBecomeJsonThrowsToTheCallerAndWritesNothing) {
    SaveTestRoom room = Room(1, "\xff\xfe");  // not UTF-8
    // The conversion fails before a file is touched, so not even the index appears, although the
    // flag asks for an entry.
    EXPECT_THROW(SaveSystem::SaveByJSON("Bad", room, true), nlohmann::ordered_json::exception);
    EXPECT_TRUE(SaveFiles().empty());
}

TEST_F(SaveSystemTest, NamesTheStoreCannotWriteAsGivenAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::string name;
        const char* reason;
    };
    // The limit counts bytes and not characters: 86 characters would fit in 255, but their 258
    // bytes do not.
    const std::string chinese86 = [] {
        std::string text;
        for (int i = 0; i < 86; ++i) text += "钥";  // 3 bytes each: 258
        return text;
    }();
    // The name with the NUL is built with its length, 6, since a plain literal would stop after
    // "Hall". Several reasons are only part of the message, so any wording around them passes.
    const Case cases[] = {
        {"", "inside GameDatas"},
        {".", "inside GameDatas"},
        {"..", "inside GameDatas"},
        {"../Escape", "inside GameDatas"},
        {"/tmp/Escape", "inside GameDatas"},
        {"Rooms/Hall", "inside GameDatas"},
        {"a\\b", "inside GameDatas"},
        {"..\\x", "inside GameDatas"},
        {std::string("Hall\0x", 6), "inside GameDatas"},
        {std::string(256, 'a'), "256 bytes long"},
        {chinese86, "258 bytes long"},
        {"\xff\xfe", "\"\\xFF\\xFE\": it is not UTF-8"},
        {"Hall\xc0\xaf", "not UTF-8"},  // an overlong '/'
        {"AllFileText", "the index"},
        {".tmp-999999-1", "temporary files"},
        {".tmp-", "temporary files"},
    };
    fs::create_directories(SaveDir());
    // Lies in the data folder beside the save folder and must survive the deletions below, two of
    // which work in that folder.
    std::ofstream(data().File("Outside")) << "keep";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LogCapture log;
        SaveSystem::SaveByJSON(c.name, Room(1), true);
        EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>(c.name).has_value());
        SaveSystem::DeleteFile(c.name);
        SaveSystem::DeleteFile(data().path(), c.name);
        // One error for each of the four calls above: the save, the load and both forms of delete.
        EXPECT_EQ(log.Count(LogLevel::Error), 4u);
        EXPECT_TRUE(log.Contains("refused the save name"));
        EXPECT_TRUE(log.Contains(c.reason));
    }
    EXPECT_TRUE(SaveFiles().empty()) << "nothing written, not even the index";
    EXPECT_TRUE(fs::exists(data().File("Outside")));
    EXPECT_FALSE(fs::exists(data().path() + "/../Escape"));
}

TEST_F(SaveSystemTest, EveryOtherNameIsWrittenAsGivenAndOutlivesTheNextStart) {
    const std::string chinese85 = [] {
        std::string text;
        for (int i = 0; i < 85; ++i) text += "钥";  // 255 bytes, the longest name
        return text;
    }();
    // Many of these come close to a refused name without being one: ".tmp" lacks the dash,
    // "tmp-1-2" lacks the leading dot, "Room.tmp-999999-1" has the pattern only in its middle, and
    // "AllFileText.1" is longer than the index's name.
    const std::vector<std::string> names = {
        "...",     ".hidden",       "Drag-Key 1", "PickItem钥匙12001",  "a.json", "Room.tmp-999999-1", ".tmp",
        "tmp-1-2", "AllFileText.1", chinese85,    std::string(255, 'a')};
    for (const std::string& name : names) SaveSystem::SaveByJSON(name, Room(7), true);
    // The first load after this sweeps temporary files, so a record wrongly taken for one would be
    // deleted and missed below.
    Restart();
    LogCapture log;
    // value_or turns a missing record into a default one with index 0, so a loss shows as a wrong
    // number for that name and the loop goes on.
    for (const std::string& name : names)
        EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>(name).value_or(SaveTestRoom{}).currentIndex, 7) << name;
    // The index must hold the names in the order saved, with nothing added or moved by the start.
    EXPECT_EQ(ReadSave("AllFileText"), JsonConvert::ToJson(names).dump());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveSystemTest, DeleteAllClearsThePreferencesAndTheFolderAndTheNextIndexStartsAnew) {
    engine::Prefs::SetInt("CheckYs", 1);
    engine::Prefs::SetString("FirstGame", "no");
    SaveSystem::SaveByJSON("A", Room(1), true);
    SaveSystem::SaveByJSON("B", Room(1), true);
    LogCapture log;
    EXPECT_TRUE(SaveSystem::DeleteAllSaveFile());
    EXPECT_FALSE(engine::Prefs::HasKey("CheckYs"));
    EXPECT_FALSE(engine::Prefs::HasKey("FirstGame"));
    EXPECT_FALSE(fs::exists(SaveDir()));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "<color=#FFEB04>成功清理" + SaveDir() + "路径下的数据</color>");
    EXPECT_EQ(SaveSystem::AllFileNameList(), (std::vector<std::string>{"A", "B"})) << "the cache is left as it was";

    // The list in memory still holds A and B here, but the index is built from what is on disk,
    // where nothing is left.
    SaveSystem::SaveByJSON("C", Room(1), true);
    EXPECT_EQ(ReadSave("AllFileText"), R"(["C"])");
}

TEST_F(SaveSystemTest, DeleteAllWithoutAFolderStillClearsThePreferences) {
    engine::Prefs::SetInt("CheckYs", 1);
    LogCapture log;
    // Having no folder to delete counts as success; only the logged line differs from that of a
    // real wipe.
    EXPECT_TRUE(SaveSystem::DeleteAllSaveFile());
    EXPECT_FALSE(engine::Prefs::HasKey("CheckYs"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "<color=#FF00FF>" + SaveDir() + "路径下的文件夹不存在</color>");
}

TEST_F(SaveSystemTest, DeleteFileRemovesFromTheDataFolderItselfAndIgnoresMissingFiles) {
    SaveSystem::SaveByJSON("Hall", Room(1), true);
    // Now two files are called Hall, one in the data folder and one in the save folder, which
    // shows which of them DeleteFile takes.
    std::ofstream(data().File("Hall")) << "beside";
    LogCapture log;
    SaveSystem::DeleteFile("Hall");
    // The second call finds nothing to remove and must stay silent.
    SaveSystem::DeleteFile("Hall");
    EXPECT_FALSE(fs::exists(data().File("Hall")));
    EXPECT_TRUE(fs::exists(SavePath("Hall"))) << "the save folder is not where it looks";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveSystemTest, TheCompletePathFormsUseJsonFilesAndFailSilently) {
    const std::string folder = data().File("export");
    fs::create_directories(folder);
    // In this form the caller gives the folder and the bare name, and ".json" is added to it.
    std::ofstream(folder + "/Hall.json") << R"({"currentIndex": "5"})";
    std::ofstream(folder + "/Bad.json") << R"({"currentIndex": )";
    LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>(folder, "Hall")->currentIndex, 5);
    // A malformed file gives no record here either, but unlike a load by save name it logs
    // nothing, as the last check confirms.
    EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>(folder, "Bad").has_value());
    EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>(folder, "Missing").has_value());
    EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>(data().File("nowhere"), "Hall").has_value());
    EXPECT_FALSE(fs::exists(data().File("nowhere"))) << "this form creates no folder";
    EXPECT_FALSE(fs::exists(SaveDir()));
    SaveSystem::DeleteFile(folder, "Hall");
    SaveSystem::DeleteFile(folder, "Missing");
    EXPECT_FALSE(fs::exists(folder + "/Hall.json"));
    EXPECT_TRUE(log.lines.empty());
}

namespace {

// The relative path includes ".json", while the path given to ResourcesLoadFromJSON leaves it out.
// Parent folders are made first, because ofstream does not create them.
void WriteResource(const TempDir& content, const std::string& relative, const std::string& text) {
    const fs::path file = fs::path(content.path()) / "Resources" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST_F(SaveSystemTest, ResourceTablesAreReadWithTheAdapters) {
    WriteResource(content(), "Json/RoomTable.json", R"([{"currentIndex": "3", "isOpen": "True"}, {"roomName": 12}])");
    const auto table = SaveSystem::ResourcesLoadFromJSON<std::vector<SaveTestRoom>>("Json/RoomTable");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].currentIndex, 3);
    EXPECT_TRUE(table[0].isOpen);
    EXPECT_EQ(table[1].roomName, "12");
}

TEST_F(SaveSystemTest, AMissingOrMalformedResourceTableIsLoggedAndThrown) {
    WriteResource(content(), "Json/Cut.json", R"([{"currentIndex": 1)");
    WriteResource(content(), "Json/Shape.json", R"({"currentIndex": 1})");
    WriteResource(content(), "Json/Null.json", "null");
    // Four ways to fail: no file, text cut short, an object where a list is expected, and null. A
    // null save file silently gives no record, but a null table is an error, since this call
    // returns the value itself and has no way to say that there is none.
    for (const char* path : {"Json/Missing", "Json/Cut", "Json/Shape", "Json/Null"}) {
        LogCapture log;
        EXPECT_ANY_THROW(SaveSystem::ResourcesLoadFromJSON<std::vector<SaveTestRoom>>(path)) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
    }
}

TEST_F(SaveSystemTest, TheFirstSaveOfARunSweepsTemporaryFilesOfAKilledWriter) {
    // The first number in such a name is a process id, here one that stands for a writer no longer
    // running, so the file may be removed.
    WriteSave(".tmp-999999999-7", "{\"currentIn");
    WriteSave("Room1", "{}");
    WriteSave("Room1.tmp-999999999-7", "{}");  // a save name of that shape is a record like any other
    // Already lists both records, so the only change to the folder besides the sweep is the new
    // save.
    WriteSave("AllFileText", R"(["Room1","Room1.tmp-999999999-7"])");
    SaveSystem::SaveByJSON("Room2", SaveTestRoom{}, true);
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"AllFileText", "Room1", "Room1.tmp-999999999-7", "Room2"}));
}

TEST_F(SaveSystemTest, AStartPutsBackIntoTheIndexEveryRecordFileItLacks) {
    struct Case {
        const char* label;
        std::optional<std::string> index;  // nullopt: no index file
        std::string expected;
    };
    // Names already in the index keep their places, even one whose file is gone, and the missing
    // ones follow in alphabetical order. ["Gone","C"] with files A, B and C therefore becomes
    // Gone, C, A, B.
    const Case cases[] = {
        {"the last record's index write was lost", R"(["B","A"])", R"(["B","A","C"])"},
        {"no index at all", std::nullopt, R"(["A","B","C"])"},
        {"an index that cannot be read", R"(["B",)", R"(["A","B","C"])"},
        {"a name listed whose file is gone", R"(["Gone","C"])", R"(["Gone","C","A","B"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(SaveDir());
        for (const char* name : {"A", "B", "C"}) WriteSave(name, "{}");
        // Carries the id of this very process, so it counts as a write in progress. It must not be
        // taken for a record and turn up in the index.
        WriteSave(".tmp-" + std::to_string(getpid()) + "-5", "{");  // a write of this run, under way
        if (c.index) WriteSave("AllFileText", *c.index);
        Restart();
        // Any first call after a restart completes the index, and a load of an unknown name does
        // so without adding a name of its own.
        EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestRoom>("Nothing").has_value());
        EXPECT_EQ(ReadSave("AllFileText"), c.expected);
        EXPECT_EQ(JsonConvert::ToJson(SaveSystem::AllFileNameList()).dump(), c.expected);
    }
}

TEST_F(SaveSystemTest, AStartLeavesAWholeIndexAlone) {
    SaveSystem::SaveByJSON("A", Room(1), true);
    SaveSystem::SaveByJSON("B", Room(1), true);
    // The start may read the index but must not replace it when nothing is missing, which an equal
    // inode shows where equal text could not.
    const ino_t before = InodeOf("AllFileText");
    Restart();
    LogCapture log;
    EXPECT_TRUE(SaveSystem::LoadFromJSON<SaveTestRoom>("A").has_value());
    EXPECT_EQ(InodeOf("AllFileText"), before) << "not written again";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveSystemTest, AStartKeepsTheWholeIndexItReadsAsTheList) {
    // Puts "Earlier" into the list in memory. The folder is then removed directly, so the store
    // has no chance to forget the name before the restart.
    SaveSystem::SaveByJSON("Earlier", Room(1), true);
    fs::remove_all(SaveDir());
    WriteSave("A", "{}");
    WriteSave("B", "{}");
    WriteSave("AllFileText", R"(["B","A"])");
    Restart();
    EXPECT_TRUE(SaveSystem::LoadFromJSON<SaveTestRoom>("A").has_value());
    // A complete index needs no writing, yet it still has to replace the list in memory, in the
    // order of the file and not sorted.
    EXPECT_EQ(SaveSystem::AllFileNameList(), (std::vector<std::string>{"B", "A"}))
        << "the list is the index of this folder, not the one of an earlier run";
}

TEST_F(SaveSystemTest, EverySaveIsAnnouncedToItsListeners) {
    int saves = 0;
    const engine::ListenerId listener = SaveSystem::OnSave.AddListenerUnowned([&] { ++saves; });
    SaveSystem::SaveByJSON("A", Room(1), true);
    SaveSystem::SaveByJSON("B", Room(1), false);
    fs::create_directories(SavePath("Blocked"));
    // The directory in the way makes this write fail, and the listener is called all the same.
    SaveSystem::SaveByJSON("Blocked", Room(1), true);
    // The listener refers to the local counter, so it must be gone before the test returns or a
    // later save would call it with a dead reference.
    SaveSystem::OnSave.RemoveListener(listener);
    EXPECT_EQ(saves, 3) << "one per save, the failed write and the index updates counted as their save";
}

TEST_F(SaveSystemTest, AWipeThatFailsSaysSoAndWhatWasLeft) {
    engine::Prefs::SetInt("CheckYs", 1);
    SaveSystem::SaveByJSON("Hall", Room(1), true);
    SaveSystem::SaveByJSON("Attic", Room(1), true);
    // Removing an entry needs write permission on its folder, so taking that away makes the
    // deletion fail while the folder can still be listed.
    ASSERT_EQ(chmod(SaveDir().c_str(), 0555), 0);
    LogCapture log;
    // Starts as true so that the false expected below can only come from the call.
    bool wiped = true;
    {
        PermissionsEnforced enforced;
        wiped = SaveSystem::DeleteAllSaveFile();
    }
    // Restored right after the wipe, since the files could not be cleaned up later without write
    // permission on the folder.
    chmod(SaveDir().c_str(), 0755);
    EXPECT_FALSE(wiped);
    EXPECT_FALSE(engine::Prefs::HasKey("CheckYs")) << "the preferences are cleared all the same";
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(SaveDir()));
    EXPECT_TRUE(log.Contains(R"(left: "AllFileText", "Attic", "Hall")")) << log.lines.back().text;
    EXPECT_FALSE(log.Contains("成功清理")) << "no success is claimed";
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"AllFileText", "Attic", "Hall"}));
}

TEST_F(SaveSystemTest, SavesOfABatchAreWrittenOnceWhenItEndsAndReadBackBefore) {
    SaveSystem::SaveByJSON("Old", Room(1), true);
    {
        SaveSystem::Batch outer;
        SaveSystem::SaveByJSON("A", Room(1), true);
        {
            SaveSystem::Batch inner;
            SaveSystem::SaveByJSON("B", Room(2), false);
            // A is gathered a second time, so the later record, with index 3, must replace the one
            // with index 1, and A must be listed once.
            SaveSystem::SaveByJSON("A", Room(3), true);
        }
        EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"AllFileText", "Old"})) << "the inner batch writes nothing";
        EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>("A")->currentIndex, 3) << "the gathered record is read";
        EXPECT_EQ(SaveSystem::LoadFromJSON<SaveTestRoom>("B")->currentIndex, 2);
        // The conversion happens at the call and not when the batch ends, so the caller gets the
        // exception and "Bad" never joins the gathered saves.
        EXPECT_THROW(SaveSystem::SaveByJSON("Bad", Room(1, "\xff"), true), nlohmann::ordered_json::exception);
    }
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"A", "AllFileText", "B", "Old"}));
    EXPECT_EQ(ReadSave("A"), R"({"currentIndex":3,"roomName":"Hall","isOpen":false,"volume":1.0,"pickedIds":[]})");
    // B was saved without the flag and stays out of the index, although its file is written with
    // the others.
    EXPECT_EQ(ReadSave("AllFileText"), R"(["Old","A"])");
    EXPECT_EQ(SaveSystem::AllFileNameList(), (std::vector<std::string>{"Old", "A"}));
    SaveSystem::SaveByJSON("C", Room(1), true);
    EXPECT_EQ(ReadSave("AllFileText"), R"(["Old","A","C"])") << "saves after the batch are written at once";
}
