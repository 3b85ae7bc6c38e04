/*
 * Plays one short on-screen message: Show pops it in and schedules FadeAway, which drifts it off
 * and hands it back to SceneUIManager for reuse. DoBig makes a message bounce, up to a limit per
 * showing.
 */
#include "services/GameTipComponent.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "flow/SceneUIManager.h"
#include "util/HandyMethods.h"
#include "util/MyTimerManager.h"

using engine::Tweens;
using engine::Vector3;

void GameTipComponent::Awake() {
    infoText = gameObject().GetComponentInChildren<engine::Text>(true);
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void GameTipComponent::Show(const std::string& tipInfo, float showTime, float fadeInTime, float fadeOutTime) {
    // Scale and alpha are zeroed before activation, so a reused message does not appear at its old
    // size.
    transform().SetLocalScale(Vector3(0));
    if (canvasGroup) canvasGroup->SetAlpha(0);
    gameObject().SetActive(true);
    if (infoText) infoText->SetText(tipInfo);
    scaleTweener = &Tweens::Scale(transform(), 1, 0.4f).SetEase(engine::Ease::OutBack);
    if (canvasGroup) Common::HandyMethods::DOFade(*canvasGroup, 1, fadeInTime, false, false);
    // The delay counts from this call, not from the end of the fade-in: with showTime 2 and
    // fadeInTime 0.5, about 1.5 seconds remain at full alpha.
    MyTimerManager::DelayOnce(*this, showTime, [this, fadeOutTime] { FadeAway(fadeOutTime); });
}

void GameTipComponent::FadeAway(float fadeOutTime) {
    if (canvasGroup) Common::HandyMethods::DOFade(*canvasGroup, 0, fadeOutTime, false, false);
    const Vector3 end = transform().position() + Vector3(0.15f, 1, 0);
    Tweens::Move(transform(), end, fadeOutTime).OnComplete([self = engine::Ref(this)] {
        if (!self) return;
        self->gameObject().SetActive(false);
        // Reset before recycling, so the next showing has its full number of bounces.
        self->clickCount = 0;
        SceneUIManager::Instance().RecycleGameTip(*self);
    });
}

void GameTipComponent::DoBig() {
    // Stops the running scale tween first, as two would write the same scale.
    if (scaleTweener) scaleTweener->Kill();
    if (++clickCount > kMaxBumps) return;
    scaleTweener = &Tweens::PunchScale(transform(), Vector3(0.15f), 0.2f, 4, 1);
}
