#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "media/DragSlider.h"
#include "media/VolumeSliderType.h"

// The content of the settings panel: the three volume sliders wired to the mixer, the switch
// between tap-to-continue and automatic dialogue, the text speed and the interface scale, the
// community QR codes, the privacy policy, back to the title and quit.
//
// Everything the panel changes is kept in the preferences: each slider under its object's name,
// the switch under "AutoPlayDialog" (1 = automatic), the text speed under "TextSpeed" (0 slow to
// 3 instant) and the scale under "InterfaceScale" (percent). A data wipe empties the store and then
// calls ResetVolume and ResetReadingSettings, so the panel shows the defaults at once.
class GameEffectSetting : public engine::Component {
public:
    using VolumeSliderType = ::VolumeSliderType;
    // How fast a line types: slow, the scene's normal speed, fast, or the whole line at once.
    enum class TextSpeed { Slow = 0, Normal = 1, Fast = 2, Instant = 3 };

    static constexpr const char* AutoPlayPreference = "AutoPlayDialog";
    static constexpr const char* TextSpeedPreference = "TextSpeed";
    static constexpr const char* InterfaceScalePreference = "InterfaceScale";
    static constexpr std::array<const char*, 3> kVolumeParameters = {"BgmVolume", "EffectVolume", "DialogVolume"};
    static constexpr int kMinScalePercent = 100;
    static constexpr int kMaxScalePercent = 150;
    static constexpr int kScaleStepPercent = 10;

    // ---- set in the scene ----
    engine::Ref<engine::AudioMixer> audioMixer;
    engine::Ref<DragSlider> bgmSlider;
    engine::Ref<DragSlider> effectSlider;
    engine::Ref<DragSlider> dialogSlider;
    engine::Ref<engine::Button> QQ;
    engine::Ref<engine::Button> Bilibili;
    engine::Ref<engine::Button> Lft;
    engine::Ref<engine::Button> Wb;
    engine::Ref<engine::Button> Dy;
    engine::Ref<engine::Image> ma_QQ;
    engine::Ref<engine::Image> ma_B;
    engine::Ref<engine::Image> ma_Lft;
    engine::Ref<engine::Image> ma_Wb;
    engine::Ref<engine::Image> ma_Dy;
    engine::Ref<engine::Button> Quit;
    engine::Ref<engine::Button> Back;
    engine::Ref<engine::Button> ewmBg;
    engine::Ref<engine::Button> switchDialogBtn;
    engine::Ref<engine::GameObject> clickPlayText;
    engine::Ref<engine::GameObject> autoPlayText;
    engine::Ref<engine::Button> yinsiBtn;
    // One button per text speed, slow to instant, and beside each the look that marks it chosen.
    std::vector<engine::Ref<engine::Button>> textSpeedButtons;
    std::vector<engine::Ref<engine::GameObject>> textSpeedChosen;
    engine::Ref<engine::Button> scaleDownBtn;
    engine::Ref<engine::Button> scaleUpBtn;
    engine::Ref<engine::Text> scaleText;

    // ---- state ----
    bool isAutoPlayDialog = false;

    void Awake() override;

    // Puts the three sliders back where the preferences say and sends their levels to the mixer.
    void ResetVolume();
    // Reloads the dialogue switch from the preferences and shows it.
    void ResetDialogBtn();
    // Reloads the text speed and the interface scale from the preferences and shows them.
    void ResetReadingSettings();

    void SetTextSpeed(TextSpeed speed);
    // Clamped to kMinScalePercent to kMaxScalePercent.
    void SetInterfaceScale(int percent);

    // The stored settings, as the dialogue player and the scaled interface read them.
    static TextSpeed StoredTextSpeed();
    static int StoredInterfaceScale();
    // Seconds per character at `speed`, `normalSeconds` being the scene's normal pace (0: at once).
    static float SecondsPerCharacter(TextSpeed speed, float normalSeconds);

private:
    void SetVolume(VolumeSliderType type, float value);
    void ClickSwitchDialogBtn();
    void BackToEnter();
    void WireSliders();
    void WireQrCodes();
    void WireReadingSettings();
    void ShowQrCode(engine::Image* code);
    void HideQrCodes();
    void ShowDialogSwitch();
    void ShowTextSpeed();
    void ShowInterfaceScale();
    std::array<DragSlider*, 3> Sliders() const;
    static bool IsTextSpeed(int value);
};
