/*
 * Feeds DataManager small JSON tables from a content folder and checks lookups, the record of
 * picked items and the handling of broken tables. The fixture writes the tables before the runtime
 * starts, and the tests call DataManager::Init() themselves, so they decide what is on disk at
 * that moment. DataManager keeps its lists in static members that outlast a call of Init(). A test
 * that wants a fresh read therefore has to clear the member or check that Init() replaced it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "persistence/DataManager.h"
#include "persistence/SaveSystem.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// The rows mix forms on purpose: booleans appear as true JSON values and as the strings "true" and
// "0", and ID 11008 occurs twice to show which row a lookup returns.
const char* kItems = R"([
    {"ID": 11008, "Name": "钥匙", "Info": "一把旧钥匙", "ButtonInfo": "", "InteractType": "", "InteractTarget": "",
     "IsHoldBack": "true", "InteractAudio": "c_key", "DetailsTips": "", "IsAdTip": false},
    {"ID": 90002, "Name": "书包", "Info": "", "ButtonInfo": "打开", "InteractType": "split",
     "InteractTarget": "90003,90004", "IsHoldBack": false, "InteractAudio": "", "DetailsTips": "", "IsAdTip": "0"},
    {"ID": 11008, "Name": "duplicate", "Info": "", "ButtonInfo": "", "InteractType": "", "InteractTarget": "",
     "IsHoldBack": false, "InteractAudio": "", "DetailsTips": "", "IsAdTip": false}])";
const char* kDialogues = R"([
    {"DialogID": 1215, "NextDialogID": 1216, "NextAnimID": 0, "Name": "苏", "Info": "你好", "IsLeft": true,
     "Portrait": "Su"},
    {"DialogID": 1216, "NextDialogID": 0, "NextAnimID": 0, "Name": "", "Info": "……", "IsLeft": false,
     "Portrait": ""}])";
const char* kTips = R"([{"TipId": 101, "TipInfo": "看看桌子", "TipImageName": "desk", "TipEmojiName": "smile"}])";

class DataManagerTest : public ::testing::Test, protected ContentFolder {
protected:
    DataManagerTest() : rt(Options()) {}

    // Runs while rt is being initialised, so it relies only on the ContentFolder base.
    RuntimeOptions Options() {
        Table("ItemData", kItems);
        Table("DialogueData", kDialogues);
        Table("AdTip", kTips);
        return ContentFolder::Options();
    }

    // The name is the bare table name: "AdTip" becomes Resources/Json/AdTip.json. Calling it again
    // replaces the table for the next load.
    void Table(const std::string& name, const std::string& text) { Write("Resources/Json/" + name + ".json", text); }

    // Reads the file directly, not through DataManager, to show what was really persisted.
    // "(none)" keeps a missing file apart from an empty one.
    std::string SavedPicks() const {
        return FileSystem::ReadAllText(data.path() + "/GameDatas/PlayerPickedItemsList").value_or("(none)");
    }

    HeadlessRuntime rt;
};

}  // namespace

TEST_F(DataManagerTest, InitLoadsTheThreeTablesInFileOrderAndLogsTheirCounts) {
    LogCapture log;
    DataManager::Init();
    // The duplicate row is counted too: the list keeps all rows, and only the lookup settles on
    // one.
    EXPECT_EQ(DataManager::itemDataList.size(), 3u);
    EXPECT_EQ(DataManager::dialogDataList.size(), 2u);
    EXPECT_EQ(DataManager::adTipDataList.size(), 1u);
    EXPECT_TRUE(log.Contains("<color=#FFEB04>所有道具数据加载完毕，共3个</color>"));
    EXPECT_TRUE(log.Contains("所有对话数据加载完毕，共2个"));
    EXPECT_TRUE(log.Contains("所有提示数据加载完毕，共1个"));

    const ItemData* key = DataManager::FindItemDataByID(11008);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Name, "钥匙") << "the earliest row wins";
    EXPECT_TRUE(key->IsHoldBack) << "\"true\" reads as true";
    EXPECT_EQ(DataManager::FindItemDataByID(90002)->InteractTarget, "90003,90004");
    EXPECT_EQ(DataManager::FindItemDataByID(12345), nullptr);
    EXPECT_EQ(DataManager::FindDialogDataByID(1215)->NextDialogID, 1216);
    EXPECT_EQ(DataManager::FindTipDataByID(101)->TipEmojiName, "smile");
    EXPECT_EQ(DataManager::FindTipDataByID(102), nullptr);
}

TEST_F(DataManagerTest, ChoiceButtonsAreBuiltAnewOnEveryEntry) {
    DataManager::Init();
    ASSERT_EQ(DataManager::DialogButton.size(), 14u);
    EXPECT_EQ(DataManager::DialogButton.at(6).next, 1335);
    EXPECT_FALSE(DataManager::DialogButton.at(6).after);
    EXPECT_EQ(DataManager::DialogButton.at(11).text, "退出");
    // Changes a button in the shared map, so the false after the second Init() proves that the map
    // was rebuilt and not kept.
    DataManager::DialogButton.at(1).ischoose = true;
    DataManager::Init();
    EXPECT_FALSE(DataManager::DialogButton.at(1).ischoose);
}

TEST_F(DataManagerTest, PickedItemsAreRecordedOnceAndPersist) {
    DataManager::Init();
    EXPECT_FALSE(DataManager::IsPickedItems(11008));
    EXPECT_FALSE(DataManager::IsPickedItems(std::vector<int>{})) << "false before anything was recorded";
    DataManager::SavePickedItem(11008);
    EXPECT_EQ(SavedPicks(), "[11008]");
    // The write time is compared as well, because equal content alone would not show that the
    // second call left the file untouched.
    const auto written = std::filesystem::last_write_time(data.path() + "/GameDatas/PlayerPickedItemsList");
    DataManager::SavePickedItem(11008);
    EXPECT_EQ(std::filesystem::last_write_time(data.path() + "/GameDatas/PlayerPickedItemsList"), written)
        << "the same item twice writes once";
    DataManager::SavePickedItem(22004);
    // With a record in place, an empty request is true, as no requested id is missing from it.
    EXPECT_TRUE(DataManager::IsPickedItems(std::vector<int>{}));
    // The order of the request does not matter, but in the next check a single missing id is
    // enough for false.
    EXPECT_TRUE(DataManager::IsPickedItems({22004, 11008}));
    EXPECT_FALSE(DataManager::IsPickedItems({22004, 51010}));

    // Drops the list held in memory, so the next Init() can only get the ids from the file.
    DataManager::pickedItemList.reset();
    DataManager::Init();
    EXPECT_EQ(DataManager::pickedItemList, (std::vector<int>{11008, 22004})) << "read back on the next entry";
}

TEST_F(DataManagerTest, AMissingOrMalformedTableStopsTheLoadNamingTheFile) {
    // Well-formed brackets, but 100000 levels deep, enough to exhaust the stack of a reader that
    // recurses per level. It has to be refused by its depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* table;
        std::optional<std::string> text;  // none: the file is missing
        const char* what;
    };
    // The third member is a fragment the log must contain. The deep value stands once after
    // DialogID and once before it, so its place in the row must not matter. The last text gives
    // its length of 3 explicitly, because a C string would stop at the NUL byte and leave a valid
    // empty list.
    const Case cases[] = {
        {"DialogueData", std::nullopt, "no text asset"},
        {"DialogueData", "[{\"DialogID\": 1, ", "parse"},
        {"DialogueData", "[{\"DialogID\": \"x\", \"IsLeft\": [1]}]", "IsLeft"},
        {"DialogueData", "[{\"DialogID\": 1e400}]", "number overflow"},
        {"DialogueData", "[{\"DialogID\": 1, \"Info\": " + deep + "}]", "nested deeper than"},
        {"DialogueData", "[{\"Info\": " + deep + ", \"DialogID\": 1}]", "nested deeper than"},
        {"DialogueData", "[{\"Name\": \"\xff\"}]", "parse"},
        {"DialogueData", std::string("[]\0", 3), "NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = content.path() + "/Resources/Json/" + c.table + ".json";
        if (c.text) {
            Table(c.table, *c.text);
        } else {
            // The fixture has written this file, so the first case has one to remove; the later
            // cases write it again.
            std::filesystem::remove(file);
        }
        // Assets loaded in an earlier round are dropped, so that Init() reads the file as it is
        // now.
        Resources::UnloadAll();
        // A new capture per round keeps a message from an earlier case from satisfying this one.
        LogCapture log;
        EXPECT_ANY_THROW(DataManager::Init());
        EXPECT_TRUE(log.Contains("Json/DialogueData")) << "the error names the table";
        EXPECT_TRUE(log.Contains(c.what));
        // Still 3 after several failed rounds, so a reload replaces the rows and does not append
        // to them.
        EXPECT_EQ(DataManager::itemDataList.size(), 3u) << "tables before it loaded";
        // A failed table is left empty, not filled up to the faulty row.
        EXPECT_TRUE(DataManager::dialogDataList.empty());
    }
}
