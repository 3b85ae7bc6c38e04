#pragma once

#include "engine/core/Prefs.h"
#include "tests/LaunchedGameTest.h"
#include "tests/TestContentOptions.h"
#include "tests/services/AdsFixtureComponents.h"

// The game on the adverts' content folder (tests/services/content-ads/), launched as the program
// launches it, with a data folder of the test's own. The SDK outcomes start from their defaults and
// are put back after the test.
class AdsSession : public LaunchedGameTest {
protected:
    AdsSession() : LaunchedGameTest("ads") {
        RegisterAdsFixtureComponents();
        Launch(TestContentOptions(data.path(), "services/content-ads"));
    }
    // Accepts the consent and lets the SDKs answer.
    void Consent() {
        Press("Canvas/Consent/Yes");
        Frames(2);
    }
    static int Coins() { return engine::Prefs::GetInt(AdsFixtureRewardButton::kCoinsKey); }
};
