/*
 * Binds the game flow's component types to the string names under which their settings are
 * registered. Each Register call names a type, and each Field pairs a key with a member pointer;
 * every key here is spelled exactly like its member, case included. RegisterFlowComponentSettings
 * is the entry point and reaches the title and room types through two local helpers. It keeps no
 * record of having run, so each call registers everything again.
 */
#include "flow/FlowComponentSettings.h"

#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"
#include "flow/BackToEnterButton.h"
#include "flow/BookView.h"
#include "flow/FadeRoomChange.h"
#include "flow/GameEnter.h"
#include "flow/GameEntry.h"
#include "flow/GameManager.h"
#include "flow/RegisterSettingHide.h"
#include "flow/RoomChangeComponent.h"
#include "flow/RoomComponent.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/InteractableItemBase.h"
#include "items/InteractableShowAndHide.h"
#include "items/UIItemInfo.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "puzzles/Chapter3/CcdGame/CcdGame.h"
#include "puzzles/Chapter3/SlingShot/SlingShot.h"
#include "services/YsCheck.h"

namespace {

// The interactables' settings are registered first (items), so the room buttons inherit them.
void RegisterRooms() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<RoomComponent>("RoomComponent")
        .Field("smallRooms", &RoomComponent::smallRooms)
        .Field("changeButtons", &RoomComponent::changeButtons);
    // button may stay empty, as Awake then looks on the component's own object; message starts out
    // as DefaultMessage.
    ComponentRegistry::Register<BackToEnterButton>("BackToEnterButton")
        .Field("button", &BackToEnterButton::button)
        .Field("message", &BackToEnterButton::message);
    // Only the fields this class adds are listed; the rest come through Base. The key "wite" is a
    // string of its own, so renaming the member does not change it.
    ComponentRegistry::Register<RoomChangeComponent>("RoomChangeComponent")
        .Base<InteractableItemBase>()
        .Field("nextRoom", &RoomChangeComponent::nextRoom)
        .Field("wite", &RoomChangeComponent::wite)
        .Field("unlockTipId", &RoomChangeComponent::unlockTipId);
    // It has no settings of its own: the fade it plays is the sceneChangeAnimator of
    // ScenesGlobalManager.
    ComponentRegistry::Register<FadeRoomChange>("FadeRoomChange").Base<InteractableShowAndHide>();
}

// The boot scene and the title screen.
void RegisterTitle() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameEntry>("GameEntry")
        .Field("loginAnimator", &GameEntry::loginAnimator)
        .Field("cg_Statement", &GameEntry::cg_Statement)
        .Field("btnConfirm", &GameEntry::btnConfirm)
        .Field("AudioClip", &GameEntry::AudioClip)
        .Field("ysCheck", &GameEntry::ysCheck)
        .Field("jkzg", &GameEntry::jkzg)
        .Field("jkzgGroup", &GameEntry::jkzgGroup)
        .Field("introVideo", &GameEntry::introVideo);
    ComponentRegistry::Register<GameManager>("GameManager").Field("IsInit", &GameManager::IsInit);
    // chapterCard and chapterCards are two separate settings whose keys differ by one letter.
    ComponentRegistry::Register<GameEnter>("GameEnter")
        .Field("startButton", &GameEnter::startButton)
        .Field("dropdown", &GameEnter::dropdown)
        .Field("clean", &GameEnter::clean)
        .Field("bg", &GameEnter::bg)
        .Field("volumeBtn", &GameEnter::volumeBtn)
        .Field("chapterCard", &GameEnter::chapterCard)
        .Field("chapterCards", &GameEnter::chapterCards)
        .Field("settingsPanel", &GameEnter::settingsPanel);
    // Registered by name alone, with no base and no fields.
    ComponentRegistry::Register<RegisterSettingHide>("RegisterSettingHide");
}

}  // namespace

// The two base types that RegisterRooms names are not registered in here, so the items'
// registration has to come before this call.
void RegisterFlowComponentSettings() {
    RegisterTitle();
    // FadeRoomChange reads sceneChangeAnimator at each click; left empty, its views switch without
    // a fade.
    engine::ComponentRegistry::Register<ScenesGlobalManager>("ScenesGlobalManager")
        .Field("isTest", &ScenesGlobalManager::isTest)
        .Field("sceneChangeAnimator", &ScenesGlobalManager::sceneChangeAnimator)
        .Field("enterFadeImg", &ScenesGlobalManager::enterFadeImg)
        .Field("overBg", &ScenesGlobalManager::overBg)
        .Field("GameOverBtn", &ScenesGlobalManager::GameOverBtn)
        .Field("btnSettings", &ScenesGlobalManager::btnSettings)
        .Field("gameButtons", &ScenesGlobalManager::gameButtons);
    engine::ComponentRegistry::Register<SceneManagerBase>("SceneManagerBase");
    engine::ComponentRegistry::Register<SceneUIManager>("SceneUIManager")
        .Field("BlackMask", &SceneUIManager::BlackMask)
        .Field("PlayerItemsListCtrl", &SceneUIManager::PlayerItemsListCtrl)
        .Field("Book", &SceneUIManager::Book)
        .Field("Book2", &SceneUIManager::Book2)
        .Field("UIItemInfo", &SceneUIManager::UIItemInfo)
        .Field("CcdPhoto", &SceneUIManager::CcdPhoto)
        .Field("gameTipPrefab", &SceneUIManager::gameTipPrefab)
        .Field("TipTrans", &SceneUIManager::TipTrans)
        .Field("ccdGame", &SceneUIManager::ccdGame)
        .Field("slingShot", &SceneUIManager::slingShot)
        .Field("clickEffectTrans", &SceneUIManager::clickEffectTrans)
        .Field("clickEffect", &SceneUIManager::clickEffect);
    // The order of pages decides the sides: even indices fall on the right, odd ones on the left.
    // currentPage is not a registered setting, so it starts from its initial 0. A turnSeconds of 0
    // makes tapped turns finish at once.
    engine::ComponentRegistry::Register<BookView>("BookView")
        .Field("pages", &BookView::pages)
        .Field("canvasGroup", &BookView::canvasGroup)
        .Field("leftPage", &BookView::leftPage)
        .Field("rightPage", &BookView::rightPage)
        .Field("turningLeft", &BookView::turningLeft)
        .Field("turningRight", &BookView::turningRight)
        .Field("nextEdge", &BookView::nextEdge)
        .Field("previousEdge", &BookView::previousEdge)
        .Field("closeButton", &BookView::closeButton)
        .Field("turnSeconds", &BookView::turnSeconds)
        .Field("turnSound", &BookView::turnSound);
    RegisterRooms();
}
