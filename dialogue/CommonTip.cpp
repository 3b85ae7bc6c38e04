#include "dialogue/CommonTip.h"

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
    // Run from a copy: the action may replace OnConfirm while it runs.
    const std::function<void()> action = OnConfirm;
    if (action) action();
    OnConfirm = nullptr;
    HandyMethods::DOFade(*cg, 0, 0, false, false);
}

void CommonTip::Hide(float timer) {
    OnConfirm = nullptr;
    HandyMethods::DOFade(*cg, 0, timer, false, false);
}
