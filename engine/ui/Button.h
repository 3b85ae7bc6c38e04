#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control. The pointer event system calls Press() on a click.
class Button : public Selectable {
public:
    Event<> onClick;

    // Raises onClick if the button accepts input; returns whether it did.
    bool Press();
};

}  // namespace engine
