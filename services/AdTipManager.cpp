#include "services/AdTipManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"
#include "persistence/DataManager.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(AdTipManagerData, tipData, unlock)

void AdTipManager::Init() { LoadData(); }

void AdTipManager::LoadData() {
    tipDataList.clear();
    if (std::optional<std::vector<Data>> saved =
            SaveSystem::LoadFromJSON<std::vector<Data>>(std::string(SaveFileName))) {
        for (Data& entry : *saved) tipDataList.push_back(std::make_shared<Data>(std::move(entry)));
        return;
    }
    for (const AdTipData& row : DataManager::adTipDataList)
        tipDataList.push_back(std::make_shared<Data>(Data{row, false}));
    SaveData();
}

void AdTipManager::SaveData() {
    std::vector<Data> entries;
    entries.reserve(tipDataList.size());
    for (const std::shared_ptr<Data>& entry : tipDataList) entries.push_back(*entry);
    SaveSystem::SaveByJSON(std::string(SaveFileName), entries, true);
}

int AdTipManager::GetFirstNum(int value) {
    while (value < -9 || value > 9) value /= 10;
    return value;
}

std::vector<std::shared_ptr<AdTipManager::Data>> AdTipManager::GetSceneTipDatas() const {
    std::vector<std::shared_ptr<Data>> chapter;
    for (const std::shared_ptr<Data>& entry : tipDataList)
        if (GetFirstNum(entry->tipData.TipId) + 2 == ScenesGlobalManager::currentSceneIndex) chapter.push_back(entry);
    return chapter;
}

AdTipManager::Data* AdTipManager::GetUnlockAdTip() const {
    SceneManagerBase* chapter = ScenesGlobalManager::currentSceneManager.get();
    if (!chapter) return nullptr;
    for (const std::shared_ptr<Data>& entry : chapter->sceneTipList)
        if (!entry->unlock) return entry.get();
    return nullptr;
}

void AdTipManager::UnlockTipById(int id) {
    for (const std::shared_ptr<Data>& entry : tipDataList) {
        if (entry->tipData.TipId != id) continue;
        entry->unlock = true;
        engine::Log::Info(std::to_string(id) + "解锁");
        SaveData();
        return;
    }
}

std::vector<std::string> AdTipManager::SaveNames() const { return {std::string(SaveFileName)}; }
