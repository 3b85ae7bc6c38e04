#include "services/ServicesComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "services/AdMgr.h"
#include "services/AdTipManager.h"
#include "services/GameTipComponent.h"
#include "services/NeedTipPanel.h"

void RegisterServicesComponentSettings() {
    engine::ComponentRegistry::Register<AdMgr>("AdMgr");
    engine::ComponentRegistry::Register<AdTipManager>("AdTipManager");
    engine::ComponentRegistry::Register<NeedTipPanel>("NeedTipPanel");
    engine::ComponentRegistry::Register<GameTipComponent>("GameTipComponent");
}
