#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The slingshot overlay of chapter 3, as far as the screens around it need it: it shows over the
// room and hides again, and says so (the inventory bar steps aside while it shows).
class SlingShot : public engine::Component {
public:
    engine::Event<> OnShow;
    engine::Event<> OnHide;

    // Activates the overlay's object, then raises OnShow.
    void Show();
    // Deactivates it, then raises OnHide.
    void Hide();
};
