#pragma once

#include <functional>

namespace engine {
class Component;
}

// The open panels that the Back key (Esc) closes on the desktop before it does anything else, the
// one opened last first. A panel joins when it opens and leaves when it closes; an entry goes with
// its panel component when that is destroyed. The list belongs to the running runtime.
class BackKeyPanels {
public:
    // `panel` is open and `close` closes it; opened again, it moves to the top.
    static void Opened(engine::Component& panel, std::function<void()> close);
    static void Closed(const engine::Component& panel);
    static bool IsOpen(const engine::Component& panel);
    // Closes the topmost open panel; false when none is open.
    static bool CloseTopmost();
};
