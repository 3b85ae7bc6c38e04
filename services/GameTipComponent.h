#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// One floating tip: a short text that pops up, stays a moment, then rises and fades away and goes
// back to the scene UI hub's pool.
class GameTipComponent : public engine::Component {
public:
    static constexpr int kMaxBumps = 5;

    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Tween> scaleTweener;
    int clickCount = 0;

    void Awake() override;

    void Show(const std::string& tipInfo, float showTime, float fadeInTime, float fadeOutTime);
    // A bump when the same tip is asked for again while it shows; at most kMaxBumps per showing.
    void DoBig();

private:
    void FadeAway(float fadeOutTime);
};
