#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

// The advertisement manager as far as its callers need it: it keeps the one pending reward of
// the rewarded video asked for last, and pays it when the advertising plug-in grants it through
// GiveReward. The reward belongs to the object that asked for it and is dropped with it.
class AdMgr : public engine::Singleton<AdMgr> {
public:
    // Replaces any earlier pending reward.
    void ShowMediationRewardAd(engine::Component& owner, std::function<void()> rewardAction);
    // Pays the pending reward once, if its owner still lives; then none is pending.
    void GiveReward();

    bool hasPendingReward() const { return static_cast<bool>(reward); }

private:
    std::function<void()> reward;
    engine::Ref<engine::Component> rewardOwner;
};
