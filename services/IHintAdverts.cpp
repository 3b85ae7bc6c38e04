/*
 * Forwards hint advert requests to the one installed service, held in a shared static pointer, and
 * logs an error instead while that pointer is null.
 */
#include "services/IHintAdverts.h"

#include "engine/core/Log.h"

void IHintAdverts::Uninstall(const IHintAdverts* adverts) {
    // Clears only the current holder, so a service that goes after its replacement was installed
    // leaves the new one in place.
    if (installed_ == adverts) installed_ = nullptr;
}

void IHintAdverts::RequestRewardAd(const std::string& eventId, Reward rewardAction) {
    if (!installed_) {
        engine::Log::Error("No advertisement service answers: the rewarded video for " + eventId +
                           " is not shown and nothing is unlocked");
        return;
    }
    installed_->SendEvent(eventId);
    installed_->ShowMediationRewardAd(std::move(rewardAction));
}

void IHintAdverts::SetBanner(bool show) {
    if (!installed_) {
        engine::Log::Error(std::string("No advertisement service answers: the banner is not ") +
                           (show ? "shown" : "hidden"));
        return;
    }
    if (show)
        installed_->ShowBanner();
    else
        installed_->HideBanner();
}
