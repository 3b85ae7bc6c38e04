#include "dialogue/CommonTip.h"

#include <utility>

#include "util/HandyMethods.h"

using Common::HandyMethods;

void CommonTip::Awake() {
    cg = GetComponent<engine::CanvasGroup>();
    if (cancelBtn) cancelBtn->onClick.AddListener(*this, [this] { Hide(0.5f); });
    if (confirmBtn) confirmBtn->onClick.AddListener(*this, [this] { DoConfirm(); });
}

void CommonTip::ShowCommonTip(const std::string& info, std::function<void()> onConfirm) {
    HandyMethods::DOFade(*cg, 1, 0.2f, true, true);
    infoText->SetText(info);
    OnConfirm = std::move(onConfirm);
}

void CommonTip::DoConfirm() {
    // The box closes and lets go of the action before it runs: the action may show the next tip,
    // which sets its own action and fades the box in again.
    const std::function<void()> action = std::exchange(OnConfirm, nullptr);
    HandyMethods::DOFade(*cg, 0, 0, false, false);
    if (action) action();
}

void CommonTip::Hide(float timer) {
    OnConfirm = nullptr;
    HandyMethods::DOFade(*cg, 0, timer, false, false);
}
