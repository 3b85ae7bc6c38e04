#include "services/AdMgr.h"

#include "engine/core/Log.h"

void AdMgr::ShowMediationRewardAd(const engine::Object& owner, std::function<void()> rewardAction) {
    reward = std::move(rewardAction);
    rewardOwner = owner.id();
    engine::Log::Info("rewarded video requested; the reward waits for the advertising plug-in");
}

void AdMgr::GiveReward() {
    // Taken out first: the reward may ask for the next video.
    std::function<void()> granted = std::move(reward);
    const engine::ObjectId owner = rewardOwner;
    reward = nullptr;
    rewardOwner = {};
    if (granted && engine::ObjectRegistry::IsAlive(owner)) granted();
    engine::Log::Info("清空奖励");
}
