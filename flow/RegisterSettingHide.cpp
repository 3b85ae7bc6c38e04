/*
 * Ties the shared interface's mini-game state to this component being enabled or disabled. Both
 * hooks go through SetInMiniGame, so the flag and the button change together.
 */
#include "flow/RegisterSettingHide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/ScenesGlobalManager.h"

namespace {

// The flag is a plain bool, not a count, so the latest call decides. It is set even without a
// button.
void SetInMiniGame(ScenesGlobalManager& manager, bool inMiniGame) {
    manager.inMiniGame = inMiniGame;
    if (manager.btnSettings) manager.btnSettings->SetActive(!inMiniGame);
}

}  // namespace

void RegisterSettingHide::OnEnable() {
    ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
    if (!manager) {
        engine::Log::Error("RegisterSettingHide on \"" + gameObject().name() +
                           "\": no ScenesGlobalManager, so the settings button and the idle hint stay as they are");
        return;
    }
    SetInMiniGame(*manager, true);
}

void RegisterSettingHide::OnDisable() {
    if (ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance()) SetInMiniGame(*manager, false);
}
