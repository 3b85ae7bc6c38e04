#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

// The advertisement manager: the one pending reward of the rewarded video, and the Back key. It
// lives for the whole run, on an object named "AdMgr", the object the advertising plug-in sends
// "GiveReward" to.
//
// Back (Esc), in the frame it goes down, unless an SDK's own panel is open (that panel takes it):
// on the desktop the topmost open game panel closes first (BackKeyPanels); otherwise, once the
// channel SDK has initialised (isCanQuickQuit) the channel's exit flow runs, and before that the
// game quits at once.
class AdMgr : public engine::Singleton<AdMgr> {
public:
    bool isCanQuickQuit = false;

    void Awake() override;
    void Update() override;

    // Requests a rewarded video; `rewardAction` runs when the plug-in grants the reward, unless
    // `owner` (the requester, whose state it changes) is gone by then. It replaces any pending reward.
    void ShowMediationRewardAd(engine::Component& owner, std::function<void()> rewardAction);
    // The reward entry point: runs the pending reward once and clears it.
    void GiveReward();
    bool hasPendingReward() const { return static_cast<bool>(reward); }

    void OnBackKey();

private:
    std::function<void()> reward;
    engine::Ref<engine::Component> rewardOwner;
};
