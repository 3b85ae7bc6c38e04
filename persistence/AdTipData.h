#pragma once

#include <string>

#include "persistence/JsonRecord.h"

// One row of the hint table "Json/AdTip".
struct AdTipData {
    int TipId = 0;
    std::string TipInfo;
    std::string TipImageName;
    std::string TipEmojiName;
};
ESCAPE_RECORD_DECLARE(AdTipData)
