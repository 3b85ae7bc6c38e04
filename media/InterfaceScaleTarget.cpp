/*
 * Multiplies the scale the scene gave by the stored percentage. Awake records the scene's values
 * first, because Apply computes from them each time and not from its own last result.
 */
#include "media/InterfaceScaleTarget.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "media/GameEffectSetting.h"

void InterfaceScaleTarget::Awake() {
    sceneScale_ = transform().localScale();
    if (const engine::RectTransform* rect = transform().asRectTransform();
        rect && rect->anchorMin().x != rect->anchorMax().x) {
        stretchedWidth_ = true;
        sceneWidth_ = rect->rect().width;
        sceneSizeDeltaX_ = rect->sizeDelta().x;
    }
}

void InterfaceScaleTarget::Apply() {
    const int percent = GameEffectSetting::StoredInterfaceScale();
    if (percent == appliedPercent_) return;
    appliedPercent_ = percent;
    const float factor = static_cast<float>(percent) / 100.0f;
    transform().SetLocalScale(sceneScale_ * factor);
    if (engine::RectTransform* rect = transform().asRectTransform(); rect && stretchedWidth_) {
        engine::Vector2 size = rect->sizeDelta();
        // Width 1000, size delta -80, 125 percent: -80 - 1000 + 800 = -280, so the rect is 800
        // wide and 800 * 1.25 covers 1000 again.
        size.x = sceneSizeDeltaX_ - sceneWidth_ + sceneWidth_ / factor;
        rect->SetSizeDelta(size);
    }
}
