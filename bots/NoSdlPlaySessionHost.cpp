#include <stdexcept>

#include "bots/PlaySessionHost.h"

// The play session of a build without the window backend.

std::unique_ptr<PlaySessionHost> PlaySessionHost::MakeWindow(engine::RuntimeOptions, const CommandLineOptions&) {
    throw std::runtime_error("this build has no window; run it with --headless");
}
