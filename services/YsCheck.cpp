/*
 * Answers the three buttons of the consent dialog: accepting stores the consent and starts the
 * game, refusing quits, and the link opens the policy panel if there is one.
 */
#include "services/YsCheck.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "services/Yinsi.h"

void YsCheck::Awake() {
    if (noBtn) noBtn->onClick.AddListener(*this, [] { ClickNoBtn(); });
    if (yesBtn) yesBtn->onClick.AddListener(*this, [this] { ClickYesBtn(); });
    if (urlBtn) urlBtn->onClick.AddListener(*this, [] { ClickUrlBtn(); });
}

void YsCheck::ClickYesBtn() {
    // Stored before GameInit is called, so whatever starts from there already finds the consent
    // set to 1.
    engine::Prefs::SetInt(kConsentKey, 1);
    gameObject().SetActive(false);
    if (GameEntry) {
        GameEntry->GameInit();
    } else {
        engine::Log::Error("YsCheck: no boot controller to start the game");
    }
}

void YsCheck::ClickNoBtn() {
    engine::Log::Info("隐私政策未同意，退出游戏");
    engine::Application::Quit();
}

void YsCheck::ClickUrlBtn() {
    if (Yinsi* policy = Yinsi::TryInstance()) {
        policy->Show();
    } else {
        engine::Log::Error("YsCheck: no privacy policy panel to open");
    }
}
