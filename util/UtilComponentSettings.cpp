#include "util/UtilComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "util/CameraAdjustor.h"
#include "util/CameraMove.h"
#include "util/Collider2DGroup.h"
#include "util/EventListener.h"
#include "util/MeshRendererGroup.h"
#include "util/MyTimerManager.h"
#include "util/SpriteRendererGroup.h"
#include "util/VfxListener.h"

void RegisterUtilComponentSettings() {
    engine::ComponentRegistry::Register<VfxListener>("VfxListener");
    engine::ComponentRegistry::Register<Common::EventListener>("EventListener");
    engine::ComponentRegistry::Register<MyTimerManager>("MyTimerManager");
    engine::ComponentRegistry::Register<SpriteRendererGroup>("SpriteRendererGroup")
        .Field("includeChild", &SpriteRendererGroup::includeChild)
        .Field("isEnable", &SpriteRendererGroup::isEnable)
        .Field("color", &SpriteRendererGroup::color);
    engine::ComponentRegistry::Register<Collider2DGroup>("Collider2DGroup")
        .Field("includeChild", &Collider2DGroup::includeChild)
        .Field("isEnable", &Collider2DGroup::isEnable)
        .Field("isTrigger", &Collider2DGroup::isTrigger);
    engine::ComponentRegistry::Register<MeshRendererGroup>("MeshRendererGroup")
        .Field("includeChild", &MeshRendererGroup::includeChild)
        .Field("color", &MeshRendererGroup::color);
    engine::ComponentRegistry::Register<CameraAdjustor>("CameraAdjustor")
        .Field("designResolution", &CameraAdjustor::designResolution);
    engine::ComponentRegistry::Register<CameraMove>("CameraMove");
}
