#include "dialogue/ConversationRecap.h"

#include "engine/core/GameObject.h"
#include "persistence/SaveSystem.h"

void ConversationRecap::LoadData() {
    data = SaveSystem::LoadFromJSON<ConversationRecapData>(gameObject().name()).value_or(ConversationRecapData{});
}
