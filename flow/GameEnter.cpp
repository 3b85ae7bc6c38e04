/*
 * Wires the title screen's controls to their handlers and turns the selector's entry into a scene
 * to load. Awake only subscribes; the first OnEnable then sets the selector from the static
 * ScenesGlobalManager::currentSceneIndex, which Clean later puts back to 0. Selector entry and
 * scene index differ by kGuideSceneIndex, so going from one to the other adds or subtracts it. The
 * confirmation and tween callbacks run later and test an engine::Ref before touching their object.
 */
#include "flow/GameEnter.h"

#include "dialogue/CommonTip.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/sdk/Analytics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "flow/ScenesGlobalManager.h"
#include "media/PlaySingleAudio.h"
#include "media/SettingsController.h"
#include "persistence/SaveSystem.h"
#include "util/MyTimerManager.h"

void GameEnter::Awake() {
    if (startButton) startButton->onClick.AddListener(*this, [this] { EnterGame(); });
    if (clean) clean->onClick.AddListener(*this, [this] { ShowCleanTip(); });
    if (volumeBtn) volumeBtn->onClick.AddListener(*this, [this] { OpenSettings(); });
    if (dropdown) dropdown->onValueChanged.AddListener(*this, [this](int entry) { ShowChapterCard(entry); });
}

void GameEnter::OnEnable() {
    // The engine calls this again when the object is switched back on; without the guard a later
    // enable would overwrite the player's choice and queue the music twice.
    if (enabledBefore_) return;
    enabledBefore_ = true;
    if (dropdown) {
        dropdown->SetValue(ScenesGlobalManager::currentSceneIndex - ScenesGlobalManager::kGuideSceneIndex);
        // Takes the value the selector settled on, not the number passed in, so the card matches
        // the entry shown even when the saved index lies outside the selector's range.
        ShowChapterCard(dropdown->value());
    }
    MyTimerManager::DelayOnce(*this, kMusicDelaySeconds, [] {
        if (PlaySingleAudio* audio = PlaySingleAudio::instance.get()) {
            audio->IsPlayBackgroundAudio(kTitleMusic, 1);
        } else {
            engine::Log::Error("GameEnter: no PlaySingleAudio in the title scene; the title music does not play");
        }
    });
}

void GameEnter::EnterGame() {
    if (!dropdown) {
        engine::Log::Error("GameEnter: no chapter selector; the game is not entered");
        return;
    }
    // Entry 3 becomes index 5, which is chapter 3.
    ScenesGlobalManager::EnterGameScene(dropdown->value() + ScenesGlobalManager::kGuideSceneIndex);
    engine::Analytics::CustomEvent("EnterGame");
}

void GameEnter::ShowCleanTip() {
    CommonTip::Instance().ShowCommonTip(kCleanQuestion, [self = engine::Ref(this)] {
        if (self) self->Clean();
    });
}

void GameEnter::Clean() {
    SaveSystem::DeleteAllSaveFile();
    if (const SettingsController* settings = SettingsController::TryInstance(); settings && settings->gameEffectSetting)
        settings->gameEffectSetting->ResetDialogBtn();
    // The index is static and outlives the deleted files, so it has to be reset as well.
    ScenesGlobalManager::currentSceneIndex = 0;
    // Below the selector's range: its first entry, the guide chapter.
    if (dropdown) dropdown->SetValue(ScenesGlobalManager::currentSceneIndex - ScenesGlobalManager::kGuideSceneIndex);
    PlayCleanEffect();
}

void GameEnter::OpenSettings() {
    SettingsController* settings = settingsPanel ? settingsPanel->GetComponent<SettingsController>() : nullptr;
    if (!settings) {
        engine::Log::Error("GameEnter: the title scene has no settings panel to open");
        return;
    }
    settings->ShowSettingTrans();
}

void GameEnter::ShowChapterCard(int entry) {
    // An entry without a card leaves the previous picture in place.
    if (!chapterCard || entry < 0 || static_cast<size_t>(entry) >= chapterCards.size()) return;
    chapterCard->SetSprite(chapterCards[static_cast<size_t>(entry)].get());
}

void GameEnter::PlayCleanEffect() {
    engine::Material* material = bg ? bg->material() : nullptr;
    if (!material) {
        engine::Log::Warning("GameEnter: the title background has no material; the clean shows no blur");
        return;
    }
    // The blur rises to 1 over 1 s and falls back to 0 over another. The second tween starts from
    // the first one's completion, so the two do not drive the same property at once.
    engine::Tweens::Float(*material, kMotionBlurProperty, 1, kCleanBlurSeconds)
        .OnComplete([material = engine::Ref(material)] {
            if (material) engine::Tweens::Float(*material, kMotionBlurProperty, 0, kCleanBlurSeconds);
        });
}
