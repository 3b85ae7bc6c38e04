/*
 * Gives an item row plain fields whose names are its JSON keys and whose initialisers stand for
 * missing members.
 */
#pragma once

#include <string>

#include "persistence/JsonRecord.h"

// One row of the item table "Json/ItemData".
struct ItemData {
    int ID = 0;
    std::string Name;
    std::string Info;
    std::string ButtonInfo;
    std::string InteractType;
    std::string InteractTarget;
    bool IsHoldBack = false;
    std::string InteractAudio;
    std::string DetailsTips;
    bool IsAdTip = false;
};
ESCAPE_RECORD_DECLARE(ItemData)
