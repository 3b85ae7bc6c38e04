#pragma once

#include <string>

#include "bots/PlaySession.h"
#include "tests/bots/ProbeComponents.h"

// The options of a play session on the probe content (tests/bots/content-probe/), its components
// registered, in the data folder `dataDir`.
inline PlaySessionOptions ProbeSessionOptions(const std::string& dataDir) {
    RegisterProbeComponents();
    PlaySessionOptions options;
    options.dataDir = dataDir;
    options.contentDir = std::string(ESCAPE_SOURCE_DIR) + "/tests/bots/content-probe";
    return options;
}
