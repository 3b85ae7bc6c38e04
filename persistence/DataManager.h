#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "persistence/AdTipData.h"
#include "persistence/DialogButtonData.h"
#include "persistence/DialogData.h"
#include "persistence/ItemData.h"

// The game's static tables (items, dialogue lines, hints) read from the resources, the choice
// buttons, and the persistent list of every item the player ever obtained. Initialised on every
// entry into the game, before any other manager.
class DataManager {
public:
    static constexpr const char* JsonDataPath = "Json/";
    static constexpr const char* PickedItemsSaveName = "PlayerPickedItemsList";

    static inline std::vector<ItemData> itemDataList;
    static inline std::vector<DialogData> dialogDataList;
    static inline std::vector<AdTipData> adTipDataList;
    static inline std::optional<std::vector<int>> pickedItemList;
    static inline std::map<int, DialogButtonData> DialogButton;

    DataManager() = delete;

    // Loads the three tables, builds the choice buttons anew and reads the picked-item list. A
    // missing or malformed table is logged and thrown on: the game cannot run without it.
    static void Init();
    // Loads the three tables only; the program does so before the first scene, so a game without
    // them stops at once, saying why. Throws std::runtime_error naming the table that failed.
    static void LoadTables();

    static const ItemData* FindItemDataByID(int id);
    static const DialogData* FindDialogDataByID(int id);
    static const AdTipData* FindTipDataByID(int id);

    // Records an obtained item; an item already recorded writes nothing.
    static void SavePickedItem(int itemID);
    // True when every id was obtained at some time (an empty list: once any item was).
    static bool IsPickedItems(const std::vector<int>& itemIds);
    static bool IsPickedItems(int itemId);

private:
    static void AddDialogButton();
    template <class Row>
    static void LoadTable(std::vector<Row>& table, const std::string& name, const char* message);
};
