#pragma once

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdMgr.h"
#include "util/BackKeyPanels.h"

// A button that asks for a rewarded video whose reward is `amount` coins, kept in the preferences
// under kCoinsKey and shown on `coins` ("金币：3"): what a hint or a puzzle's pass does with a reward.
class AdsFixtureRewardButton : public engine::Component {
public:
    static constexpr const char* kCoinsKey = "FixtureCoins";

    engine::Ref<engine::Text> coins;
    int amount = 1;

    void Awake() override {
        if (engine::Button* button = gameObject().GetComponent<engine::Button>())
            button->onClick.AddListener(*this, [this] { Request(); });
    }
    void Start() override { ShowCoins(); }

    void Request() {
        AdMgr::Instance().ShowMediationRewardAd(*this, [this] {
            engine::Prefs::SetInt(kCoinsKey, engine::Prefs::GetInt(kCoinsKey) + amount);
            ShowCoins();
        });
    }

private:
    void ShowCoins() {
        if (coins) coins->SetText("金币：" + std::to_string(engine::Prefs::GetInt(kCoinsKey)));
    }
};

// A game panel that the Back key closes on the desktop: the button it sits on opens `panel`, and
// `closeButton` (on the panel) closes it.
class AdsFixturePanelOpener : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> closeButton;

    void Awake() override {
        if (engine::Button* button = gameObject().GetComponent<engine::Button>())
            button->onClick.AddListener(*this, [this] { Open(); });
        if (closeButton) closeButton->onClick.AddListener(*this, [this] { Close(); });
    }

    void Open() {
        if (!panel) return;
        panel->SetActive(true);
        BackKeyPanels::Opened(*this, [this] { Close(); });
    }
    void Close() {
        if (panel) panel->SetActive(false);
        BackKeyPanels::Closed(*this);
    }
};

inline void RegisterAdsFixtureComponents() {
    engine::ComponentRegistry::Register<AdsFixtureRewardButton>("AdsFixtureRewardButton")
        .Field("coins", &AdsFixtureRewardButton::coins)
        .Field("amount", &AdsFixtureRewardButton::amount);
    engine::ComponentRegistry::Register<AdsFixturePanelOpener>("AdsFixturePanelOpener")
        .Field("panel", &AdsFixturePanelOpener::panel)
        .Field("closeButton", &AdsFixturePanelOpener::closeButton);
}
