#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"

// The title screen: start (enter the chapter chosen in the selector, which first shows the saved
// one), clean (delete all progress after a confirmation), the settings and the title music, which
// starts 3 s after the screen first shows.
//
// Selector entry i stands for build index i + 2: entry 0 the guide chapter, 1 to 5 chapters 1 to
// 5. The card beside it (`chapterCard`) shows `chapterCards[i]` for the chosen entry.
class GameEnter : public engine::Component {
public:
    static constexpr const char* kTitleMusic = "诡异风铃_mix2";
    static constexpr const char* kCleanQuestion = "数据清除后将无法恢复,确定要清除吗?";
    static constexpr const char* kMotionBlurProperty = "_MotionBlurDist";
    static constexpr float kMusicDelaySeconds = 3;
    static constexpr float kCleanBlurSeconds = 1;

    // ---- set in the scene ----
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::Button> clean;
    // The background; its material's "_MotionBlurDist" shows the clean.
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Button> volumeBtn;
    engine::Ref<engine::Image> chapterCard;
    std::vector<engine::Ref<engine::Sprite>> chapterCards;
    // The settings panel of the title scene (its SettingsController); the volume button opens it.
    engine::Ref<engine::GameObject> settingsPanel;

    void Awake() override;
    void OnEnable() override;

    void EnterGame();
    void ShowCleanTip();
    void Clean();
    void OpenSettings();

private:
    void ShowChapterCard(int entry);
    void PlayCleanEffect();

    bool enabledBefore_ = false;
};
