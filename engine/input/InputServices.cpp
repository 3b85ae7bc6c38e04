#include "engine/input/InputServices.h"

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::unique_ptr<InputServices> services;
}

InputServices& InputServices::Current() { return For(Runtime::Current()); }

InputServices& InputServices::For(Runtime& runtime) {
    if (services && services->runtimeSerial_ == runtime.serial()) return *services;
    // Only one runtime lives at a time, so the services of an earlier one have nobody left to serve.
    services = std::make_unique<InputServices>();
    services->runtimeSerial_ = runtime.serial();
    InputServices* current = services.get();
    runtime.AddPhaseHook(FramePhase::PlatformEvents, [current] { current->input.BeginFrame(); });
    runtime.AddPhaseHook(FramePhase::PointerEvents, [current] { current->events.Process(current->input); });
    return *services;
}

}  // namespace engine
