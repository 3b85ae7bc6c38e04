#pragma once

#include "persistence/JsonRecord.h"

// The global save record: the build index of the chapter to resume.
struct SceneGlobalData {
    int currentSceneIndex = 2;
};
ESCAPE_RECORD_DECLARE(SceneGlobalData)
