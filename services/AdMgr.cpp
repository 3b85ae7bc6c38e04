/*
 * Holds one reward action between the request for a video and its grant, and decides what the Back
 * key does. ShowMediationRewardAd stores the action with its requester and then asks
 * AdPluginBridge for the video; GiveReward takes both out again before it runs anything.
 */
#include "services/AdMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdPlugin.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/SdkPanel.h"
#include "services/AdPluginBridge.h"
#include "util/BackKeyPanels.h"

void AdMgr::Awake() {
    if (gameObject().name() != engine::AdPlugin::kRewardReceiver)
        engine::Log::Warning("AdMgr is on \"" + gameObject().name() + "\"; the advertising plug-in rewards \"" +
                             engine::AdPlugin::kRewardReceiver + "\"");
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdMgr::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::Back)) OnBackKey();
}

void AdMgr::ShowMediationRewardAd(engine::Component& owner, std::function<void()> rewardAction) {
    // Stored before the video is asked for, so that a grant arriving during the call would already
    // find its action.
    reward = std::move(rewardAction);
    rewardOwner = &owner;
    AdPluginBridge::ShowRewardedVideo();
}

void AdMgr::GiveReward() {
    // Cleared before it runs, so a reward that asks for the next advert keeps that request.
    const std::function<void()> action = std::move(reward);
    const engine::Ref<engine::Component> owner = rewardOwner;
    // A moved-from std::function is left in an unspecified state; the explicit null is what makes
    // hasPendingReward report false.
    reward = nullptr;
    rewardOwner = nullptr;
    if (action) {
        if (engine::IsUsable(owner)) {
            action();
        } else {
            engine::Log::Warning("AdMgr: the reward's requester is gone; nothing to pay");
        }
    }
    engine::Log::Info("清空奖励");
}

void AdMgr::OnBackKey() {
    if (engine::SdkPanel::IsAnyOpen()) return;
    if (engine::Application::platformName() != "Android" && BackKeyPanels::CloseTopmost()) return;
    if (isCanQuickQuit) {
        engine::ChannelSdk::Exit();
        return;
    }
    engine::Log::Info("AdMgr: Back quits the game");
    engine::Application::Quit();
}
