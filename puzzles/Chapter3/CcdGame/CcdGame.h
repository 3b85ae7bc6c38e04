#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The handheld console of chapter 3, as far as the screens around it need it: it shows over the
// room and quits back to it, and says so (the inventory bar steps aside while it shows).
class CcdGame : public engine::Component {
public:
    engine::Event<> OnShow;
    engine::Event<> OnQuit;

    // Activates the console's object, then raises OnShow.
    void Show();
    // Deactivates it, then raises OnQuit.
    void Quit();
};
