/*
 * Maps the resume record's single field to JSON for saving.
 */
#include "flow/SceneGlobalData.h"

#include "persistence/JsonRecordField.h"

ESCAPE_RECORD(SceneGlobalData, currentSceneIndex)
