/*
 * Joins the current chapter manager's object name to the component's own, falling back to a
 * manager found above the object, then to no prefix at all.
 */
#include "items/ChapterSaveName.h"

#include "engine/core/GameObject.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"

std::string ChapterSaveName(const engine::Component& component) {
    const SceneManagerBase* manager = ScenesGlobalManager::currentSceneManager.get();
    if (!manager) manager = component.gameObject().GetComponentInParent<SceneManagerBase>(true);
    std::string prefix = manager ? manager->gameObject().name() : std::string();
    return prefix + component.gameObject().name();
}
