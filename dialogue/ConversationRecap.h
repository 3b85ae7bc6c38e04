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

// The conversation recap as far as entering the game and the dialogue player need it: the record of
// every line shown, loaded on every entry and rewritten after each line. The list view of the
// entries is not built yet.
class ConversationRecap : public engine::Singleton<ConversationRecap>, public ISaveNames {
public:
    ConversationRecapData data;

    // Loads the record under the object's name (an empty one when none is saved).
    void LoadData();
    // Records one line shown by the dialogue player (repeats included) and saves the record.
    void ShowText(int id);
    void SaveData();
    std::vector<std::string> SaveNames() const override;
};
