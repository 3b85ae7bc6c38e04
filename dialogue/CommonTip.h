#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// A modal confirmation box: a message, a confirm and a cancel button. It holds at most one pending
// confirm action; showing it again replaces the action.
class CommonTip : public engine::Singleton<CommonTip> {
public:
    // ---- set in the scene ----
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;

    engine::Ref<engine::CanvasGroup> cg;
    std::function<void()> OnConfirm;

    void Awake() override;

    // Fades the box in over 0.2 s (taking input once fully shown) with `info` and `onConfirm`.
    void ShowCommonTip(const std::string& info, std::function<void()> onConfirm);
    // Closes the box at once and runs the pending action once; the action may show the next tip.
    void DoConfirm();
    // Drops the pending action and fades the box out over `timer` seconds, input off at once.
    void Hide(float timer);
};
