/*
 * Builds a full-screen advert and drives it from the game clock: each Update recomputes the
 * elapsed time and derives the countdown, the close button and the title from it. Closing destroys
 * the panel first and then tells the opener whether the end was reached.
 */
#include "engine/sdk/AdvertPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

AdvertPanel& AdvertPanel::Show(std::function<void(bool watched)> onClosed) {
    SdkPanel& panel = SdkPanel::CreateFullScreen("AdvertPanel");
    AdvertPanel& advert = panel.gameObject().AddComponent<AdvertPanel>();
    advert.onClosed_ = std::move(onClosed);
    advert.shownAt_ = Time::timeAsDouble();
    advert.title_ = &panel.AddText("Title", "广告", {0, 200}, 64);
    panel.AddText("Message", "看完广告即可获得奖励", {0, 40}, 40);
    advert.countdown_ = &panel.AddText("Countdown", "", {330, 860}, 44);
    Button& close = panel.AddButton("Close", "关闭", {-330, 860}, [&advert] { advert.Close(); });
    advert.close_ = &close.gameObject();
    panel.onBack = [&advert] {
        if (advert.closable()) advert.Close();
    };
    // Applies the state for zero elapsed seconds before the first Update: no close button,
    // countdown at 15.
    advert.ShowState();
    Log::Info("Advert plug-in: the rewarded video shows");
    return advert;
}

bool AdvertPanel::closable() const { return close_ && close_->activeSelf() && !isDestroying(); }

void AdvertPanel::Close() {
    if (isDestroying()) return;
    Log::Info(watched_ ? "Advert plug-in: the rewarded video was watched to its end"
                       : "Advert plug-in: the rewarded video was closed early; no reward");
    GameObject::Destroy(&gameObject());
    if (onClosed_) {
        // Moved to a local and cleared before the call, so the callback runs once and doesn't
        // depend on the member while it executes.
        const std::function<void(bool)> closed = std::move(onClosed_);
        onClosed_ = nullptr;
        closed(watched_);
    }
}

void AdvertPanel::Update() { ShowState(); }

void AdvertPanel::ShowState() {
    const double shown = Time::timeAsDouble() - shownAt_;
    // The margin absorbs rounding in the clock: 14.9999999999 s counts as 15. Once set, watched_
    // stays set.
    if (shown >= kLength - 1e-9) watched_ = true;
    if (close_) close_->SetActive(shown >= kCloseAfter - 1e-9 || watched_);
    if (countdown_) {
        countdown_->gameObject().SetActive(!watched_);
        // Rounded up: with 14.8 s left it shows 15, with 0.5 s left it shows 1.
        countdown_->SetText(std::to_string(static_cast<int>(std::ceil(kLength - shown))) + " 秒");
    }
    if (title_) title_->SetText(watched_ ? "奖励已获得，可以关闭广告" : "广告");
}

}  // namespace engine
