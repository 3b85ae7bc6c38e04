/*
 * Lists the fields each save test record carries as JSON.
 */
#include "tests/persistence/SaveTestSupport.h"

#include "persistence/JsonRecordField.h"

ESCAPE_RECORD(SaveTestRoom, currentIndex, roomName, isOpen, volume, pickedIds)
ESCAPE_RECORD(SaveTestChapter, chapterName, rooms, current)
