#include "services/ServicesComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "services/AdTipManager.h"
#include "services/GameTipComponent.h"
#include "services/NeedTipPanel.h"

void RegisterServicesComponentSettings() {
    engine::ComponentRegistry::Register<AdTipManager>("AdTipManager")
        .Field("cg", &AdTipManager::cg)
        .Field("emojiImg", &AdTipManager::emojiImg)
        .Field("tipbj", &AdTipManager::tipbj)
        .Field("tipImg", &AdTipManager::tipImg)
        .Field("tipInfoText", &AdTipManager::tipInfoText)
        .Field("showBtn", &AdTipManager::showBtn)
        .Field("nextBtn", &AdTipManager::nextBtn)
        .Field("preBtn", &AdTipManager::preBtn)
        .Field("open", &AdTipManager::open)
        .Field("close", &AdTipManager::close);
    engine::ComponentRegistry::Register<NeedTipPanel>("NeedTipPanel");
    engine::ComponentRegistry::Register<GameTipComponent>("GameTipComponent");
}
