/*
 * Tells the engine's registries which service components exist under which names, and ties each
 * listed field name to the member it sets. One call registers them all, and it also connects the
 * advert plugin's reward message to its handler. The name strings stand apart from the C++ names,
 * so renaming a member does not change the registered name.
 */
#include "services/ServicesComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/sdk/AdPlugin.h"
#include "services/AdMgr.h"
#include "services/AdTipManager.h"
#include "services/AnalyticsStarter.h"
#include "services/ChannelSdkListener.h"
#include "services/GameTipComponent.h"
#include "services/NeedTipPanel.h"
#include "services/Yinsi.h"
#include "services/YsCheck.h"

void RegisterServicesComponentSettings() {
    engine::ComponentRegistry::Register<AdTipManager>("AdTipManager")
        .Field("cg", &AdTipManager::cg)
        .Field("emojiImg", &AdTipManager::emojiImg)
        .Field("tipbj", &AdTipManager::tipbj)
        .Field("tipImg", &AdTipManager::tipImg)
        .Field("tipInfoText", &AdTipManager::tipInfoText)
        .Field("showBtn", &AdTipManager::showBtn)
        .Field("nextBtn", &AdTipManager::nextBtn)
        .Field("preBtn", &AdTipManager::preBtn)
        .Field("open", &AdTipManager::open)
        .Field("close", &AdTipManager::close);
    // No fields are listed, because this component looks up its group and buttons itself in Awake.
    engine::ComponentRegistry::Register<NeedTipPanel>("NeedTipPanel");
    engine::ComponentRegistry::Register<GameTipComponent>("GameTipComponent");
    engine::ComponentRegistry::Register<AdMgr>("AdMgr");
    // The message name comes from the plugin's own constant, so sender and receiver cannot drift
    // apart in spelling.
    engine::Messages::Register<AdMgr>(engine::AdPlugin::kRewardMethod, [](AdMgr& ads) { ads.GiveReward(); });
    engine::ComponentRegistry::Register<ChannelSdkListener>("ChannelSdkListener")
        .Field("Login", &ChannelSdkListener::Login);
    engine::ComponentRegistry::Register<AnalyticsStarter>("AnalyticsStarter")
        .Field("appKey", &AnalyticsStarter::appKey)
        .Field("channel", &AnalyticsStarter::channel);
    engine::ComponentRegistry::Register<YsCheck>("YsCheck")
        .Field("yesBtn", &YsCheck::yesBtn)
        .Field("noBtn", &YsCheck::noBtn)
        .Field("urlBtn", &YsCheck::urlBtn)
        .Field("GameEntry", &YsCheck::GameEntry);
    engine::ComponentRegistry::Register<Yinsi>("Yinsi").Field("back", &Yinsi::back);
}
