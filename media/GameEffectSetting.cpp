/*
 * Connects the settings panel's controls to the preferences and the audio mixer. Awake wires the
 * controls, and from then on each reading control follows one path: a click stores the new value,
 * and a Show method reads it back and redraws. Volume takes another route, since the sliders store
 * their own positions and only report decibels, which SetVolume passes to the mixer. The static
 * functions read the same preferences without needing a panel.
 */
#include "media/GameEffectSetting.h"

#include <algorithm>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/sdk/ChannelSdk.h"
#include "flow/ScenesGlobalManager.h"
#include "services/Yinsi.h"

namespace {

// Indexed by TextSpeed, so the order must follow the enum. Used for the log line in SetTextSpeed.
constexpr const char* kSpeedNames[] = {"慢", "中", "快", "瞬间"};
// Relative to the scene's normal pace.
constexpr float kSlowFactor = 2.0f;
// The factors multiply the time per character, so the smaller one types faster.
constexpr float kFastFactor = 0.5f;

}  // namespace

// Each control is optional: one not assigned in the scene is skipped and the rest still work.
void GameEffectSetting::Awake() {
    ResetDialogBtn();
    WireSliders();
    WireQrCodes();
    if (Quit)
        Quit->onClick.AddListener(*this, [] {
            // Every channel this game ships on shows its own exit dialog; the answer changes nothing.
            (void)engine::ChannelSdk::HasExitDialog();
            engine::ChannelSdk::Exit();
        });
    if (Back) Back->onClick.AddListener(*this, [this] { BackToEnter(); });
    if (switchDialogBtn) switchDialogBtn->onClick.AddListener(*this, [this] { ClickSwitchDialogBtn(); });
    if (yinsiBtn) yinsiBtn->onClick.AddListener(*this, [] { Yinsi::Instance().Show(); });
    WireReadingSettings();
}

// Entries are null for sliders not assigned in the scene, so callers test each one.
std::array<DragSlider*, 3> GameEffectSetting::Sliders() const {
    return {bgmSlider.get(), effectSlider.get(), dialogSlider.get()};
}

void GameEffectSetting::WireSliders() {
    for (DragSlider* slider : Sliders()) {
        if (!slider) continue;
        // Holds a reference that is tested on each call rather than a bare pointer, because the
        // slider keeps this callback and could outlast the panel.
        slider->OnValueChanged = [self = engine::Ref(this)](VolumeSliderType type, float value) {
            if (self) self->SetVolume(type, value);
        };
    }
}

void GameEffectSetting::WireQrCodes() {
    const std::pair<engine::Button*, engine::Image*> codes[] = {{QQ.get(), ma_QQ.get()},
                                                                {Bilibili.get(), ma_B.get()},
                                                                {Lft.get(), ma_Lft.get()},
                                                                {Wb.get(), ma_Wb.get()},
                                                                {Dy.get(), ma_Dy.get()}};
    // The code image may be unassigned while its button exists; ShowQrCode accepts null for that
    // case.
    for (const auto& [button, code] : codes)
        if (button) button->onClick.AddListener(*this, [this, code = engine::Ref(code)] { ShowQrCode(code.get()); });
    if (ewmBg) ewmBg->onClick.AddListener(*this, [this] { HideQrCodes(); });
}

void GameEffectSetting::WireReadingSettings() {
    for (size_t index = 0; index < textSpeedButtons.size(); ++index)
        if (textSpeedButtons[index])
            textSpeedButtons[index]->onClick.AddListener(*this, [this, index] {
                // The button's position in the list is the speed. A fifth button would give 4,
                // which SetTextSpeed refuses.
                SetTextSpeed(static_cast<TextSpeed>(index));
            });
    // The stored scale is read at the moment of the click, so repeated clicks add up: 100, 110,
    // 120.
    if (scaleDownBtn)
        scaleDownBtn->onClick.AddListener(*this,
                                          [this] { SetInterfaceScale(StoredInterfaceScale() - kScaleStepPercent); });
    if (scaleUpBtn)
        scaleUpBtn->onClick.AddListener(*this,
                                        [this] { SetInterfaceScale(StoredInterfaceScale() + kScaleStepPercent); });
    // Brings the marks, the percentage and the buttons in line with the stored values before the
    // first click.
    ResetReadingSettings();
}

// The slider type doubles as the index into kVolumeParameters, so the two must keep the same
// order. A type outside the table is ignored.
void GameEffectSetting::SetVolume(VolumeSliderType type, float value) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(kVolumeParameters.size())) return;
    if (!audioMixer) {
        engine::Log::Error(std::string("GameEffectSetting has no audio mixer: ") + kVolumeParameters[index] +
                           " is not set");
        return;
    }
    audioMixer->SetFloat(kVolumeParameters[index], value);
}

// Each slider reports its level as it resets, and that report reaches the mixer through SetVolume.
// WireSliders must therefore have run first.
void GameEffectSetting::ResetVolume() {
    for (DragSlider* slider : Sliders())
        if (slider) slider->ResetVolume();
}

void GameEffectSetting::ResetDialogBtn() {
    // Only a stored 1 means automatic; a preference that was never set reads as 0, tap to
    // continue.
    isAutoPlayDialog = engine::Prefs::GetInt(AutoPlayPreference, 0) == 1;
    ShowDialogSwitch();
}

void GameEffectSetting::ClickSwitchDialogBtn() {
    isAutoPlayDialog = !isAutoPlayDialog;
    // Kept, so the choice is still there after a restart.
    engine::Prefs::SetInt(AutoPlayPreference, isAutoPlayDialog ? 1 : 0);
    ShowDialogSwitch();
}

void GameEffectSetting::ShowDialogSwitch() {
    if (clickPlayText) clickPlayText->SetActive(!isAutoPlayDialog);
    if (autoPlayText) autoPlayText->SetActive(isAutoPlayDialog);
}

// On the title scene there is nowhere to go back to, so the press is ignored without an error.
void GameEffectSetting::BackToEnter() {
    if (engine::SceneManager::GetActiveScene().buildIndex() == ScenesGlobalManager::kTitleSceneIndex) return;
    ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
    if (!manager) {
        engine::Log::Error("GameEffectSetting: no chapter progression to leave for the title");
        return;
    }
    manager->BackToEnter();
}

void GameEffectSetting::ShowQrCode(engine::Image* code) {
    if (code) code->gameObject().SetActive(true);
    if (ewmBg) ewmBg->gameObject().SetActive(true);
}

// Hides all the codes because the panel does not record which one is open.
void GameEffectSetting::HideQrCodes() {
    for (engine::Image* code : {ma_QQ.get(), ma_B.get(), ma_Lft.get(), ma_Wb.get(), ma_Dy.get()})
        if (code) code->gameObject().SetActive(false);
    if (ewmBg) ewmBg->gameObject().SetActive(false);
}

void GameEffectSetting::ResetReadingSettings() {
    ShowTextSpeed();
    ShowInterfaceScale();
}

// An unknown speed is refused and the stored one stays, unlike the scale, which is clamped.
void GameEffectSetting::SetTextSpeed(TextSpeed speed) {
    const int index = static_cast<int>(speed);
    // A panel with more speed buttons than speeds.
    if (!IsTextSpeed(index)) {
        engine::Log::Error("GameEffectSetting: there is no text speed " + std::to_string(index) +
                           "; the chosen speed is kept");
        return;
    }
    engine::Prefs::SetInt(TextSpeedPreference, index);
    engine::Log::Info(std::string("text speed: ") + kSpeedNames[index]);
    ShowTextSpeed();
}

// A step past either end stays at the limit: 150 + 10 gives 160, which is stored as 150.
void GameEffectSetting::SetInterfaceScale(int percent) {
    engine::Prefs::SetInt(InterfaceScalePreference, std::clamp(percent, kMinScalePercent, kMaxScalePercent));
    ShowInterfaceScale();
}

GameEffectSetting::TextSpeed GameEffectSetting::StoredTextSpeed() {
    const int stored = engine::Prefs::GetInt(TextSpeedPreference, static_cast<int>(TextSpeed::Normal));
    // A value from another build reads as the default.
    return IsTextSpeed(stored) ? static_cast<TextSpeed>(stored) : TextSpeed::Normal;
}

// A plain range test, valid as long as the enum's values run without gaps from Slow to Instant.
bool GameEffectSetting::IsTextSpeed(int value) {
    return value >= static_cast<int>(TextSpeed::Slow) && value <= static_cast<int>(TextSpeed::Instant);
}

int GameEffectSetting::StoredInterfaceScale() {
    // Clamped on reading as well, so a stored value outside the range never reaches the interface.
    // With nothing stored the result is 100.
    return std::clamp(engine::Prefs::GetInt(InterfaceScalePreference, kMinScalePercent), kMinScalePercent,
                      kMaxScalePercent);
}

// With a normal pace of 0.05 seconds, slow gives 0.1, fast 0.025 and instant 0.
float GameEffectSetting::SecondsPerCharacter(TextSpeed speed, float normalSeconds) {
    switch (speed) {
        case TextSpeed::Slow:
            return normalSeconds * kSlowFactor;
        case TextSpeed::Fast:
            return normalSeconds * kFastFactor;
        case TextSpeed::Instant:
            return 0;
        case TextSpeed::Normal:
            break;
    }
    return normalSeconds;
}

// Marks the stored speed rather than the clicked button, so the panel shows what readers of the
// preference will get.
void GameEffectSetting::ShowTextSpeed() {
    const size_t chosen = static_cast<size_t>(StoredTextSpeed());
    for (size_t index = 0; index < textSpeedChosen.size(); ++index)
        if (textSpeedChosen[index]) textSpeedChosen[index]->SetActive(index == chosen);
}

void GameEffectSetting::ShowInterfaceScale() {
    const int percent = StoredInterfaceScale();
    if (scaleText) scaleText->SetText(std::to_string(percent) + "%");
    // Each button is disabled at its own limit: at 100 only the up button responds, at 150 only
    // the down button.
    if (scaleDownBtn) scaleDownBtn->SetInteractable(percent > kMinScalePercent);
    if (scaleUpBtn) scaleUpBtn->SetInteractable(percent < kMaxScalePercent);
}
