#include "util/UtilComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "util/EventListener.h"
#include "util/MyTimerManager.h"
#include "util/VfxListener.h"

void RegisterUtilComponentSettings() {
    engine::ComponentRegistry::Register<VfxListener>("VfxListener");
    engine::ComponentRegistry::Register<Common::EventListener>("EventListener");
    engine::ComponentRegistry::Register<MyTimerManager>("MyTimerManager");
}
