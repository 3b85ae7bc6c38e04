/*
 * Fills the static tables from JSON, builds the choice buttons and restores the picked-item list,
 * all in static members that the finders and item checks then read. Lookups by id find nothing
 * until LoadTables has run. Init runs it first, so a table failure leaves the buttons and picked
 * items as they were. SavePickedItem alone writes to the save.
 */
#include "persistence/DataManager.h"

#include <algorithm>
#include <stdexcept>

#include "persistence/SaveSystem.h"
#include "util/Debug_Vorn.h"

namespace {

// Searches from the front, so the first of several rows sharing an id wins. The pointer goes into
// the vector and is invalid once the table is loaded again; null means no such row.
template <class Row, class Id>
const Row* FindFirst(const std::vector<Row>& table, int id, Id Row::*key) {
    auto it = std::find_if(table.begin(), table.end(), [&](const Row& row) { return row.*key == id; });
    return it == table.end() ? nullptr : &*it;
}

// With a count of 12, "共{0}个" becomes "共12个". The message must hold "{0}", or replace throws
// std::out_of_range.
std::string Counted(const char* message, size_t count) {
    std::string text(message);
    text.replace(text.find("{0}"), 3, std::to_string(count));
    return text;
}

}  // namespace

template <class Row>
void DataManager::LoadTable(std::vector<Row>& table, const std::string& name, const char* message) {
    // Cleared first, so a failed load leaves this table empty instead of holding old rows.
    table.clear();
    const std::string path = JsonDataPath + name;
    try {
        table = SaveSystem::ResourcesLoadFromJSON<std::vector<Row>>(path);
    } catch (const std::exception& error) {
        throw std::runtime_error("the table \"" + path + "\" cannot be loaded: " + error.what());
    }
    Utility::Debug_Vorn::LogCor(Counted(message, table.size()), engine::Color::yellow());
}

void DataManager::LoadTables() {
    LoadTable(itemDataList, "ItemData", "所有道具数据加载完毕，共{0}个");
    LoadTable(dialogDataList, "DialogueData", "所有对话数据加载完毕，共{0}个");
    LoadTable(adTipDataList, "AdTip", "所有提示数据加载完毕，共{0}个");
}

void DataManager::Init() {
    LoadTables();
    AddDialogButton();
    pickedItemList = SaveSystem::LoadFromJSON<std::vector<int>>(PickedItemsSaveName);
}

void DataManager::AddDialogButton() {
    // emplace keeps an entry whose key exists, so it is this clearing that puts ischoose back to
    // false on every Init.
    DialogButton.clear();
    const std::pair<int, DialogButtonData> buttons[] = {
        {1, {1381, "爸爸在哪", true, false}},
        {2, {1389, "苏少言在哪", true, false}},
        {3, {1397, "那位大人是谁", true, false}},
        {4, {1402, "“祂”是谁", true, false}},
        {5, {1326, "只能点头了", true, false}},
        {6, {1335, "只能选择摇头了", false, false}},
        {7, {1340, "只能假装看不到了", true, false}},
        {8, {1341, "坚持无视到底", true, false}},
        {9, {1354, "既然如此那就理理它吧", true, false}},
        {10, {1346, "我好像记得你", true, false}},
        {11, {0, "退出", true, false}},
        {12, {2058, "等待", true, false}},
        {13, {2059, "等待", true, false}},
        {14, {2060, "等待", true, false}},
    };
    for (const auto& [key, button] : buttons) DialogButton.emplace(key, button);
}

const ItemData* DataManager::FindItemDataByID(int id) { return FindFirst(itemDataList, id, &ItemData::ID); }

const DialogData* DataManager::FindDialogDataByID(int id) {
    return FindFirst(dialogDataList, id, &DialogData::DialogID);
}

const AdTipData* DataManager::FindTipDataByID(int id) { return FindFirst(adTipDataList, id, &AdTipData::TipId); }

void DataManager::SavePickedItem(int itemID) {
    // Without a loaded list there is nothing to append to, so one is created here; until then both
    // IsPickedItems overloads answer false.
    if (!pickedItemList) pickedItemList.emplace();
    if (std::find(pickedItemList->begin(), pickedItemList->end(), itemID) != pickedItemList->end()) return;
    pickedItemList->push_back(itemID);
    SaveSystem::SaveByJSON(PickedItemsSaveName, *pickedItemList, true);
}

bool DataManager::IsPickedItems(const std::vector<int>& itemIds) {
    if (!pickedItemList) return false;
    return std::all_of(itemIds.begin(), itemIds.end(), [](int id) { return IsPickedItems(id); });
}

bool DataManager::IsPickedItems(int itemId) {
    if (!pickedItemList) return false;
    return std::find(pickedItemList->begin(), pickedItemList->end(), itemId) != pickedItemList->end();
}
