#pragma once

#include <string>

#include "persistence/JsonRecord.h"

// One row of the dialogue-line table "Json/DialogueData".
struct DialogData {
    int DialogID = 0;
    int NextDialogID = 0;
    int NextAnimID = 0;
    std::string Name;
    std::string Info;
    bool IsLeft = false;
    std::string Portrait;
};
ESCAPE_RECORD_DECLARE(DialogData)
