#pragma once

#include <cstdint>

#include "engine/input/EventSystem.h"
#include "engine/input/InputState.h"

namespace engine {

class Runtime;

// The input state and the pointer event system of one runtime. They are made with the runtime's
// first use of input (the headless runtime makes them at once) and hook into its frame: the input
// state takes the platform's events in PlatformEvents, the event system delivers pointer events in
// PointerEvents. They are replaced when a later runtime asks for them.
class InputServices {
public:
    InputState input;
    EventSystem events;

    static InputServices& Current();
    static InputServices& For(Runtime& runtime);

private:
    uint64_t runtimeSerial_ = 0;
};

}  // namespace engine
