/*
 * Slides the settings panel in and out by tweening its position and the alpha of its canvas group.
 * Awake puts it in the hidden state and Start finds the button that opens it. Showing and hiding
 * both begin by stopping tweens still under way, so either can interrupt the other. The open flag
 * and the Back key registration change together, at the start of each move and not at its end.
 */
#include "media/SettingsController.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/ScenesGlobalManager.h"
#include "util/BackKeyPanels.h"
#include "util/HandyMethods.h"

void SettingsController::Awake() {
    if (engine::CanvasGroup* group = Group()) Common::HandyMethods::SetCanvasGroup(*group, 0, false, false);
    if (settingGroup) settingGroup->SetAnchoredPosition({0, kHiddenY});
    if (hideSettingBtn) hideSettingBtn->onClick.AddListener(*this, [this] { HideSettingTrans(); });
}

void SettingsController::Start() {
    if (!settingBtn) {
        const ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
        if (manager && manager->btnSettings) settingBtn = manager->btnSettings->GetComponent<engine::Button>();
    }
    if (settingBtn) settingBtn->onClick.AddListener(*this, [this] { ShowSettingTrans(); });
}

engine::CanvasGroup* SettingsController::Group() const {
    // A non-null result also proves that settingGroup is set, which the show and hide methods rely
    // on when they dereference it.
    return settingGroup ? settingGroup->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

void SettingsController::ShowSettingsButton(bool shown) {
    ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
    if (manager && manager->btnSettings) manager->btnSettings->SetActive(shown);
}

void SettingsController::ShowSettingTrans() {
    engine::CanvasGroup* group = Group();
    if (!group) {
        engine::Log::Error("SettingsController has no settings panel with a canvas group to show");
        return;
    }
    ShowSettingsButton(false);
    // A hide still under way would otherwise go on pulling position and alpha the other way.
    engine::Tweens::Kill(settingGroup.get());
    engine::Tweens::Kill(group);
    group->SetAlpha(kStartAlpha);
    // Each opening starts from the top, even after an interrupted hide: y runs from 1140 to 0
    // while alpha goes from 0.8 to 1.
    settingGroup->SetAnchoredPosition({0, kHiddenY});
    Common::HandyMethods::DOFade(*group, kShownAlpha, kSlideSeconds, true, true);
    engine::Tweens::AnchorPos(*settingGroup, {0, 0}, kSlideSeconds);
    open_ = true;
    BackKeyPanels::Opened(*this, [this] { HideSettingTrans(); });
}

void SettingsController::HideSettingTrans() {
    engine::CanvasGroup* group = Group();
    if (!group) {
        engine::Log::Error("SettingsController has no settings panel with a canvas group to hide");
        return;
    }
    open_ = false;
    BackKeyPanels::Closed(*this);
    engine::Tweens::Kill(group);
    // No input while it leaves.
    Common::HandyMethods::SetCanvasGroup(*group, std::nullopt, false, false);
    engine::Tweens::Kill(settingGroup.get());
    engine::Tweens::AnchorPos(*settingGroup, {0, kHiddenY}, kSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref(this)] {
            // The slide takes half a second, in which the controller may be destroyed; the
            // captured Ref then gives null and nothing more happens.
            engine::CanvasGroup* shown = self ? self->Group() : nullptr;
            if (!shown) return;
            Common::HandyMethods::DOFade(*shown, 0, kSlideSeconds, false, false);
            // Build index 3 brings the button back, 2 leaves it hidden.
            ShowSettingsButton(engine::SceneManager::GetActiveScene().buildIndex() >
                               ScenesGlobalManager::kGuideSceneIndex);
        });
}
