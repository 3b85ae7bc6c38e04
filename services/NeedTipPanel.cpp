/*
 * Runs the idle prompt from its buttons. Awake finds the canvas group and wires the clicks; Show
 * fades that group in, and the click handlers fade it out or ask for a rewarded video. The later
 * steps share the group found in Awake and skip their fades while it is null.
 */
#include "services/NeedTipPanel.h"

#include "engine/sdk/Analytics.h"
#include "engine/ui/Button.h"
#include "flow/ScenesGlobalManager.h"
#include "services/AdMgr.h"
#include "services/AdTipManager.h"
#include "util/HandyMethods.h"

namespace {

engine::GameObject* ChildNamed(const engine::GameObject& parent, std::string_view name) {
    engine::Transform* child = parent.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

engine::Button* ButtonNamed(const engine::GameObject& parent, std::string_view name) {
    engine::GameObject* child = ChildNamed(parent, name);
    return child ? child->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void NeedTipPanel::Awake() {
    cg = gameObject().GetComponentInChildren<engine::CanvasGroup>(true);
    if (!cg) return;
    const engine::GameObject& panel = cg->gameObject();
    if (engine::Button* quit = ButtonNamed(panel, "quit")) quit->onClick.AddListener(*this, [this] { Quit(); });
    if (engine::Button* toggle = ButtonNamed(panel, "noShowBtn")) {
        toggle->onClick.AddListener(*this, [this] { NoShow(); });
        // The check mark sits on the toggle button, or beside it.
        noShowImg = ChildNamed(toggle->gameObject(), "true");
    }
    // Also covers a panel without the toggle button, where the block above never ran.
    if (!noShowImg) noShowImg = ChildNamed(panel, "true");
    if (engine::Button* advert = ButtonNamed(panel, "adBtn")) advert->onClick.AddListener(*this, [this] { ShowAd(); });
}

void NeedTipPanel::Show() {
    if (cg) Common::HandyMethods::DOFade(*cg, 1, 0.4f, true, true);
}

void NeedTipPanel::Quit() {
    if (cg) Common::HandyMethods::DOFade(*cg, 0, 0.4f, false, false);
    ScenesGlobalManager& manager = ScenesGlobalManager::Instance();
    manager.startTipTime = true;
    manager.RestartIdleClock();
}

void NeedTipPanel::NoShow() {
    noShow = !noShow;
    if (noShowImg) noShowImg->SetActive(noShow);
}

void NeedTipPanel::ShowAd() {
    // Sent on the click, so it counts requests for the video and not rewards earned.
    engine::Analytics::CustomEvent("ShowNeedTip");
    AdMgr::Instance().ShowMediationRewardAd(*this, [this] { ShowTip(); });
}

void NeedTipPanel::ShowTip() {
    // The fade gets 0.1 here against 0.4 in Quit, since the hint panel is asked for straight after
    // it starts.
    if (cg) Common::HandyMethods::DOFade(*cg, 0, 0.1f, false, false);
    AdTipManager::Instance().ShowAndUnlock();
}
