/*
 * Gives ItemData its JSON form, keys in the order listed.
 */
#include "persistence/ItemData.h"

#include "persistence/JsonRecordField.h"

ESCAPE_RECORD(ItemData, ID, Name, Info, ButtonInfo, InteractType, InteractTarget, IsHoldBack, InteractAudio,
              DetailsTips, IsAdTip)
