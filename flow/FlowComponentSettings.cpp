#include "flow/FlowComponentSettings.h"

#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "puzzles/Chapter3/CcdGame/CcdGame.h"
#include "puzzles/Chapter3/SlingShot/SlingShot.h"

void RegisterFlowComponentSettings() {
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
        .Field("ccdGame", &SceneUIManager::ccdGame)
        .Field("slingShot", &SceneUIManager::slingShot)
        .Field("clickEffectTrans", &SceneUIManager::clickEffectTrans)
        .Field("clickEffect", &SceneUIManager::clickEffect);
}
