#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "flow/GameEntry.h"

// The privacy consent dialog of the boot scene, shown until the player has accepted once
// ("CheckYs" = 1): `yesBtn` accepts and lets the boot controller start the outside SDKs, `noBtn`
// quits without storing anything, `urlBtn` opens the policy (Yinsi).
class YsCheck : public engine::Component {
public:
    static constexpr const char* kConsentKey = "CheckYs";

    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    engine::Ref<engine::Button> urlBtn;
    engine::Ref<::GameEntry> GameEntry;

    // The engine gathers no data of its own, so there is nothing to switch off before consent; the
    // outside SDKs start only from GameEntry::GameInit.
    void Awake() override;

    void ClickYesBtn();

private:
    static void ClickNoBtn();
    static void ClickUrlBtn();
};
