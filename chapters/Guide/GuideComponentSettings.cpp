/*
 * Registers the guide's chair and manager with the component registry under their class names,
 * tying each setting name to the member it fills.
 */
#include "chapters/Guide/GuideComponentSettings.h"

#include "chapters/Guide/Scene0_MoveChair.h"
#include "chapters/Guide/SceneManager_Guide.h"
#include "engine/content/ComponentRegistry.h"

void RegisterGuideComponentSettings() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Scene0_MoveChair>("Scene0_MoveChair").Base<DragObj>();
    // Each quoted key is separate from the C++ member beside it, so renaming a member leaves its
    // key as it was.
    ComponentRegistry::Register<SceneManager_Guide>("SceneManager_Guide")
        .Field("moveChair", &SceneManager_Guide::moveChair)
        .Field("meterBox", &SceneManager_Guide::meterBox)
        .Field("bag", &SceneManager_Guide::bag)
        .Field("door", &SceneManager_Guide::door)
        .Field("certificate", &SceneManager_Guide::certificate)
        .Field("scotchTape", &SceneManager_Guide::scotchTape)
        .Field("putCertificate", &SceneManager_Guide::putCertificate)
        .Field("bookshelf", &SceneManager_Guide::bookshelf)
        .Field("nextScene", &SceneManager_Guide::nextScene)
        .Field("music", &SceneManager_Guide::music)
        .Field("bookshelfSound", &SceneManager_Guide::bookshelfSound);
}
