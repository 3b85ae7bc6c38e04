#pragma once

#include <string>

#include "bots/PlaySession.h"
#include "tests/TestContentOptions.h"
#include "tests/bots/ProbeComponents.h"

// The options of a play session on the probe content (tests/bots/content-probe/), its components
// registered, in the data folder `dataDir`.
inline PlaySessionOptions ProbeSessionOptions(const std::string& dataDir) {
    RegisterProbeComponents();
    return TestContentOptions(dataDir, "bots/content-probe");
}
