#include "flow/GameEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/sdk/ChannelSdk.h"
#include "services/AdPluginBridge.h"
#include "services/AnalyticsStarter.h"
#include "services/YsCheck.h"

void GameEntry::Awake() {
    if (ysCheck) ysCheck->gameObject().SetActive(!Consented());
}

// Once every object of the boot scene is awake, so the SDKs find their settings.
void GameEntry::Start() {
    if (Consented()) GameInit();
}

bool GameEntry::Consented() { return engine::Prefs::GetInt(YsCheck::kConsentKey, 0) == 1; }

void GameEntry::GameInit() {
    if (initialised_) return;
    initialised_ = true;
    engine::Log::Info("GameEntry: starting the SDKs");
    AdPluginBridge::InitPlugin();
    if (AnalyticsStarter* analytics = AnalyticsStarter::TryInstance()) {
        analytics->Init();
    } else {
        engine::Log::Error("GameEntry: no AnalyticsStarter in the boot scene; analytics is not started");
    }
    engine::ChannelSdk::Init();
}
