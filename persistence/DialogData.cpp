/*
 * Gives DialogData its JSON form, one key per listed field.
 */
#include "persistence/DialogData.h"

#include "persistence/JsonRecordField.h"

ESCAPE_RECORD(DialogData, DialogID, NextDialogID, NextAnimID, Name, Info, IsLeft, Portrait)
