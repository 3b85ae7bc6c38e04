/*
 * Gives AdTipData its JSON reading and writing, with field names as keys.
 */
#include "persistence/AdTipData.h"

#include "persistence/JsonRecordField.h"

ESCAPE_RECORD(AdTipData, TipId, TipInfo, TipImageName, TipEmojiName)
