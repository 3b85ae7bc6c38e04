#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/IPointerClickHandler.h"
#include "media/SettingsController.h"
#include "persistence/SaveSystem.h"

// The components of the settings fixture (tests/media/content-settings/).

// A tap wipes every save and preference, then reloads the dialogue switch, as the title screen's
// clean-data action does.
class SettingsFixtureClean : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {
        const bool wiped = SaveSystem::DeleteAllSaveFile();
        if (SettingsController* settings = SettingsController::TryInstance(); settings && settings->gameEffectSetting)
            settings->gameEffectSetting->ResetDialogBtn();
        engine::Log::Info(wiped ? "the data is cleaned" : "the data could not be cleaned");
    }
};

inline void RegisterSettingsFixtureComponents() {
    engine::ComponentRegistry::Register<SettingsFixtureClean>("SettingsFixtureClean");
}
