/*
 * Keeps callbacks in a map by name and runs the one asked for, handing back its text. Registering
 * a name twice keeps the later callback.
 */
#include "engine/sdk/Activity.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdPlugin.h"

namespace engine {

Activity& Activity::Current() {
    static Activity& activity = []() -> Activity& {
        static Activity local;
        // Runs once, before Current first returns. The instance is passed in because calling
        // Current from here would re-enter its own initialisation.
        AdPlugin::RegisterMethods(local);
        return local;
    }();
    return activity;
}

void Activity::RegisterMethod(std::string name, std::function<std::string()> method) {
    methods_[std::move(name)] = std::move(method);
}

std::string Activity::Call(std::string_view name) {
    const auto found = methods_.find(name);
    if (found == methods_.end()) {
        Log::Error("Activity: no method \"" + std::string(name) + "\"; the call is refused");
        return {};
    }
    // A copy: the method may register others while it runs.
    const std::function<std::string()> method = found->second;
    return method();
}

}  // namespace engine
