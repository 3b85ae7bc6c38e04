#include "dialogue/ConversationRecap.h"

#include "engine/core/GameObject.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(ConversationRecapData, id)

void ConversationRecap::LoadData() {
    data = SaveSystem::LoadFromJSON<ConversationRecapData>(gameObject().name()).value_or(ConversationRecapData{});
}

std::vector<std::string> ConversationRecap::SaveNames() const { return {gameObject().name()}; }
