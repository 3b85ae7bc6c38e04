#include "flow/FlowComponentSettings.h"

#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"
#include "flow/GameEntry.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "services/YsCheck.h"

void RegisterFlowComponentSettings() {
    engine::ComponentRegistry::Register<GameEntry>("GameEntry").Field("ysCheck", &GameEntry::ysCheck);
    engine::ComponentRegistry::Register<ScenesGlobalManager>("ScenesGlobalManager")
        .Field("isTest", &ScenesGlobalManager::isTest)
        .Field("sceneChangeAnimator", &ScenesGlobalManager::sceneChangeAnimator)
        .Field("enterFadeImg", &ScenesGlobalManager::enterFadeImg)
        .Field("overBg", &ScenesGlobalManager::overBg)
        .Field("GameOverBtn", &ScenesGlobalManager::GameOverBtn)
        .Field("btnSettings", &ScenesGlobalManager::btnSettings);
    engine::ComponentRegistry::Register<SceneManagerBase>("SceneManagerBase");
    engine::ComponentRegistry::Register<SceneUIManager>("SceneUIManager")
        .Field("BlackMask", &SceneUIManager::BlackMask)
        .Field("PlayerItemsListCtrl", &SceneUIManager::PlayerItemsListCtrl)
        .Field("gameTipPrefab", &SceneUIManager::gameTipPrefab)
        .Field("TipTrans", &SceneUIManager::TipTrans)
        .Field("clickEffectTrans", &SceneUIManager::clickEffectTrans)
        .Field("clickEffect", &SceneUIManager::clickEffect);
}
