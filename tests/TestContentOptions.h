#pragma once

#include <string>

#include "bots/PlaySession.h"

// A play session on one of the test content folders below tests/ (such as "items/content-drop"),
// with a data folder of the test's own.
inline PlaySessionOptions TestContentOptions(const std::string& dataDir, const std::string& folder) {
    PlaySessionOptions options;
    options.dataDir = dataDir;
    options.contentDir = std::string(ESCAPE_SOURCE_DIR) + "/tests/" + folder;
    return options;
}
