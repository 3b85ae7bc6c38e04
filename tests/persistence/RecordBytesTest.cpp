/*
 * Pins the JSON text of several game records, so that a changed member name, member order or
 * number format fails a comparison. Pin wraps a sample value of some type into a Pinned entry with
 * a writer and a reader for that type, and GameRecords gathers the entries in one list. The first
 * test checks both directions for each entry, and the second checks how text in table rows is
 * converted. Both register the JSON types before converting anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogue/ConversationRecap.h"
#include "flow/SceneGlobalData.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/DialogData.h"
#include "persistence/ItemData.h"
#include "persistence/JsonTypeRegiter.h"
#include "persistence/JsonValue.h"
#include "services/AdTipManager.h"

using Json = nlohmann::ordered_json;

namespace {

// The bytes the game's records are saved as (the save store writes JsonConvert::ToJson(...).dump()).
// Players' saves must keep reading the same, so these never change.
struct Pinned {
    const char* record;
    // std::function hides the record's type, so entries for different types fit in one vector.
    std::function<std::string()> write;
    // The pinned bytes read back and written again.
    std::function<std::string(const std::string&)> rewrite;
    const char* bytes;
};

// The writer holds its own copy of the value, because the locals of GameRecords are gone by the
// time the test calls it. The reader needs no capture: T alone tells it what to parse.
template <class T>
Pinned Pin(const char* record, T value, const char* bytes) {
    return {record, [value] { return JsonConvert::ToJson(value).dump(); },
            [](const std::string& text) {
                return JsonConvert::ToJson(*JsonConvert::FromJson<T>(Json::parse(text))).dump();
            },
            bytes};
}

std::vector<Pinned> GameRecords() {
    // The list entry pairs this filled tip with a default one, so the text of an empty nested
    // record is pinned as well.
    AdTipManagerData tip;
    tip.tipData = {2101, "看看书架", "tip_shelf", "emoji_think"};
    tip.unlock = true;
    // The members not set here, such as ButtonInfo and IsAdTip, must still appear in the text as
    // "" and false.
    ItemData item;
    item.ID = 11006;
    item.Name = "钥匙";
    item.Info = "一把旧钥匙";
    item.InteractType = "Use";
    item.InteractTarget = "Door";
    item.IsHoldBack = true;
    // The values go in by position: 101, 102 and 0 become DialogID, NextDialogID and NextAnimID.
    // Reordering the members of DialogData would shift them.
    DialogData line{101, 102, 0, "Ann", "你好", true, "ann_smile"};
    return {
        Pin("SceneGlobalData", SceneGlobalData{4}, R"({"currentSceneIndex":4})"),
        Pin("ConversationRecapData", ConversationRecapData{{101, 102}}, R"({"id":[101,102]})"),
        Pin("UIPlayerItemsListData", UIPlayerItemsListData{true, {11006, 12001}},
            R"({"isShow":true,"uiItems":[11006,12001]})"),
        Pin("AdTipManagerData list", std::vector<AdTipManagerData>{tip, AdTipManagerData{}},
            R"([{"tipData":{"TipId":2101,"TipInfo":"看看书架","TipImageName":"tip_shelf","TipEmojiName":"emoji_think"},)"
            R"("unlock":true},{"tipData":{"TipId":0,"TipInfo":"","TipImageName":"","TipEmojiName":""},"unlock":false}])"),
        Pin("ItemData", item,
            R"({"ID":11006,"Name":"钥匙","Info":"一把旧钥匙","ButtonInfo":"","InteractType":"Use","InteractTarget":"Door",)"
            R"("IsHoldBack":true,"InteractAudio":"","DetailsTips":"","IsAdTip":false})"),
        Pin("DialogData", line,
            R"({"DialogID":101,"NextDialogID":102,"NextAnimID":0,"Name":"Ann","Info":"你好","IsLeft":true,)"
            R"("Portrait":"ann_smile"})"),
    };
}

}  // namespace

TEST(RecordBytesTest, TheGameRecordsAreWrittenAsTheyAlwaysWereAndReadBackTheSame) {
    JsonTypeRegiter::Register();
    for (const Pinned& pinned : GameRecords()) {
        EXPECT_EQ(pinned.write(), pinned.bytes) << pinned.record;
        // Catches a member that is written but not read: it would come back as its default and
        // change the text.
        EXPECT_EQ(pinned.rewrite(pinned.bytes), pinned.bytes) << pinned.record;
    }
}

// Table rows are read leniently: the tables hold numbers as text and flags as words.
TEST(RecordBytesTest, TableRowsReadTextForNumbersAndFlags) {
    JsonTypeRegiter::Register();
    const ItemData item =
        *JsonConvert::FromJson<ItemData>(Json::parse(R"({"ID": "11006", "IsHoldBack": "True", "Name": 7})"));
    EXPECT_EQ(item.ID, 11006);
    EXPECT_TRUE(item.IsHoldBack);
    EXPECT_EQ(item.Name, "7");
    const AdTipManagerData tip = *JsonConvert::FromJson<AdTipManagerData>(
        Json::parse(R"({"tipData": {"TipId": "", "TipInfo": "x"}, "unlock": "1"})"));
    // An empty text for a number reads as 0 and does not make the row fail.
    EXPECT_EQ(tip.tipData.TipId, 0);
    EXPECT_EQ(tip.tipData.TipInfo, "x");
    EXPECT_TRUE(tip.unlock);
}
