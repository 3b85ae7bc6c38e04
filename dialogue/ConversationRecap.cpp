#include "dialogue/ConversationRecap.h"

#include "engine/core/GameObject.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(ConversationRecapData, id)

void ConversationRecap::LoadData() {
    data = SaveSystem::LoadFromJSON<ConversationRecapData>(gameObject().name()).value_or(ConversationRecapData{});
}

void ConversationRecap::ShowText(int id) {
    data.id.push_back(id);
    SaveData();
}

void ConversationRecap::SaveData() { SaveSystem::SaveByJSON(gameObject().name(), data, true); }

std::vector<std::string> ConversationRecap::SaveNames() const { return {gameObject().name()}; }
