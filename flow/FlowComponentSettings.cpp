#include "flow/FlowComponentSettings.h"

#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"
#include "flow/FadeRoomChange.h"
#include "flow/RoomChangeComponent.h"
#include "flow/RoomComponent.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/InteractableItemBase.h"
#include "items/InteractableShowAndHide.h"
#include "items/UIPlayerItemsListCtrl.h"

namespace {

// The interactables' settings are registered first (items), so the room buttons inherit them.
void RegisterRooms() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<RoomComponent>("RoomComponent")
        .Field("smallRooms", &RoomComponent::smallRooms)
        .Field("changeButtons", &RoomComponent::changeButtons);
    ComponentRegistry::Register<RoomChangeComponent>("RoomChangeComponent")
        .Base<InteractableItemBase>()
        .Field("nextRoom", &RoomChangeComponent::nextRoom)
        .Field("wite", &RoomChangeComponent::wite)
        .Field("unlockTipId", &RoomChangeComponent::unlockTipId);
    ComponentRegistry::Register<FadeRoomChange>("FadeRoomChange").Base<InteractableShowAndHide>();
}

}  // namespace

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
        .Field("clickEffectTrans", &SceneUIManager::clickEffectTrans)
        .Field("clickEffect", &SceneUIManager::clickEffect);
    RegisterRooms();
}
