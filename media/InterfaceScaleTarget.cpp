#include "media/InterfaceScaleTarget.h"

#include "engine/core/Transform.h"
#include "media/GameEffectSetting.h"

void InterfaceScaleTarget::Awake() { sceneScale_ = transform().localScale(); }

void InterfaceScaleTarget::Apply() {
    const int percent = GameEffectSetting::StoredInterfaceScale();
    if (percent == appliedPercent_) return;
    appliedPercent_ = percent;
    transform().SetLocalScale(sceneScale_ * (static_cast<float>(percent) / 100.0f));
}
