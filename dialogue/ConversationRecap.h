#pragma once

#include <vector>

#include "engine/core/Singleton.h"
#include "persistence/ISaveNames.h"
#include "persistence/JsonRecord.h"

// The recap's save record: the ids of the lines shown so far, oldest first.
struct ConversationRecapData {
    std::vector<int> id;
};
ESCAPE_RECORD_DECLARE(ConversationRecapData)

// The conversation recap as far as entering the game needs it: its record, loaded on every entry.
class ConversationRecap : public engine::Singleton<ConversationRecap>, public ISaveNames {
public:
    ConversationRecapData data;

    // Loads the record under the object's name (an empty one when none is saved).
    void LoadData();
    std::vector<std::string> SaveNames() const override;
};
