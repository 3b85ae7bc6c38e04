#include "services/AdMgr.h"

#include "engine/core/Log.h"

void AdMgr::ShowMediationRewardAd(engine::Component& owner, std::function<void()> rewardAction) {
    reward = std::move(rewardAction);
    rewardOwner = engine::Ref(&owner);
    engine::Log::Info("rewarded video requested; the reward waits for the advertising plug-in");
}

void AdMgr::GiveReward() {
    // Taken out first: the reward may ask for the next video.
    std::function<void()> granted = std::move(reward);
    const bool ownerLives = static_cast<bool>(rewardOwner);
    reward = nullptr;
    rewardOwner = {};
    if (granted && ownerLives) granted();
    engine::Log::Info("清空奖励");
}
