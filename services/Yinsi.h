#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"

// The privacy policy panel, kept across scene loads: its first child is the policy page, which
// Show opens and `back` (or Back on the desktop) closes.
class Yinsi : public engine::Singleton<Yinsi> {
public:
    engine::Ref<engine::Button> back;

    void Awake() override;

    void Show();
    void Hide();

private:
    engine::GameObject* Page() const;
};
