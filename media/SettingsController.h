#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "media/GameEffectSetting.h"

// The settings panel's slide: down from above the screen while it fades in, and back up before it
// fades out. `settingGroup` is the panel's rect (anchored so that (0, 1140) lies above the screen)
// and carries its canvas group. Showing hides the in-game settings button; hiding shows it again
// only in a chapter (build index above 2). On the desktop, Back closes the panel while it is open.
// Without a `settingBtn` of its own (a panel included from its template), the chapter progression's
// in-game settings button (`btnSettings`) opens it.
class SettingsController : public engine::Singleton<SettingsController> {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kShownAlpha = 1;
    static constexpr float kStartAlpha = 0.8f;
    static constexpr float kHiddenY = 1140;

    // ---- set in the scene ----
    engine::Ref<engine::RectTransform> settingGroup;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Button> hideSettingBtn;
    engine::Ref<GameEffectSetting> gameEffectSetting;

    // Starts hidden above the screen, taking no input, and wires the hide button.
    void Awake() override;
    // Wires the settings button, once the chapter progression of the same scene is awake.
    void Start() override;

    void ShowSettingTrans();
    void HideSettingTrans();
    // The panel is shown or on its way in.
    bool IsOpen() const { return open_; }

private:
    engine::CanvasGroup* Group() const;
    static void ShowSettingsButton(bool shown);

    bool open_ = false;
};
