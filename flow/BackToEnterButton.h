#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The in-game button that leaves the chapter for the title screen. Its tap asks first, in the
// confirmation box (CommonTip); confirming leaves through ScenesGlobalManager::BackToEnter, and
// cancelling stays. Progress is saved on every change, so nothing is lost by leaving.
class BackToEnterButton : public engine::Component {
public:
    static constexpr const char* DefaultMessage = "回到标题画面吗？\n进度已经自动保存。";

    // ---- set in the scene ----
    // The button tapped; its own object's when not set.
    engine::Ref<engine::Button> button;
    std::string message = DefaultMessage;

    void Awake() override;
    // The tap: asks in the confirmation box, or (with none in the scene) says so and leaves at once.
    void Ask();
    // Leaves for the title screen; with no chapter-progression manager it says so and stays.
    static void Leave();
};
