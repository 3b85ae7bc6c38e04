/*
 * Registers the settings of components from dialogue, flow, items, media and services, one local
 * helper for each area. The public function runs the five helpers together, on its first call
 * only. No entry names a base type, so the helpers do not depend on each other's order.
 */
#include "flow/GameComponentSettings.h"

#include "dialogue/CommonTip.h"
#include "dialogue/ConversationRecap.h"
#include "dialogue/DialogSystem.h"
#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIItem.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/VideoManager.h"
#include "services/AdTipManager.h"
#include "services/GameTipComponent.h"
#include "services/NeedTipPanel.h"
#include "util/VfxListener.h"

namespace {

void RegisterDialogue() {
    // The key "disslove" follows the member's spelling, and settings must use it in that form.
    engine::ComponentRegistry::Register<UIAnim>("UIAnim")
        .Field("FadeBg", &UIAnim::FadeBg)
        .Field("NormalBg", &UIAnim::NormalBg)
        .Field("titleImg", &UIAnim::titleImg)
        .Field("raycastMask", &UIAnim::raycastMask)
        .Field("titles", &UIAnim::titles)
        .Field("blinkBg", &UIAnim::blinkBg)
        .Field("disslove", &UIAnim::disslove);
    // This is the box BackToEnterButton asks through; it is found by TryInstance, not by a
    // reference set on the button.
    engine::ComponentRegistry::Register<CommonTip>("CommonTip")
        .Field("infoText", &CommonTip::infoText)
        .Field("confirmBtn", &CommonTip::confirmBtn)
        .Field("cancelBtn", &CommonTip::cancelBtn);
    engine::ComponentRegistry::Register<DialogSystem>("DialogSystem");
    engine::ComponentRegistry::Register<ConversationRecap>("ConversationRecap");
}

// RegisterFlowComponentSettings registers these same three type names with longer lists: it adds
// gameButtons to ScenesGlobalManager, and Book, Book2, UIItemInfo, CcdPhoto, ccdGame and slingShot
// to SceneUIManager. The lists are separate, so a field added to one does not appear in the other.
void RegisterFlow() {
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

// Covers the item list's UI only; the interactable types that the room buttons take as bases are
// not registered here.
void RegisterItems() {
    engine::ComponentRegistry::Register<UIItem>("UIItem").Field("itemImage", &UIItem::itemImage);
    engine::ComponentRegistry::Register<UIPlayerItemsListCtrl>("UIPlayerItemsListCtrl")
        .Field("canvasGroup", &UIPlayerItemsListCtrl::canvasGroup)
        .Field("uiItemTemplate", &UIPlayerItemsListCtrl::uiItemTemplate)
        .Field("trail", &UIPlayerItemsListCtrl::trail)
        .Field("trailParent", &UIPlayerItemsListCtrl::trailParent)
        .Field("isShow", &UIPlayerItemsListCtrl::isShow);
}

void RegisterMedia() {
    engine::ComponentRegistry::Register<VideoManager>("VideoManager")
        .Field("videoPlayer", &VideoManager::videoPlayer)
        .Field("skipButton", &VideoManager::skipButton)
        .Field("canvasGroup", &VideoManager::canvasGroup)
        .Field("fadeDuration", &VideoManager::fadeDuration);
}

// These four have no fields listed, so the entries make the types known by name and nothing more.
void RegisterServices() {
    engine::ComponentRegistry::Register<AdTipManager>("AdTipManager");
    engine::ComponentRegistry::Register<NeedTipPanel>("NeedTipPanel");
    engine::ComponentRegistry::Register<GameTipComponent>("GameTipComponent");
    engine::ComponentRegistry::Register<VfxListener>("VfxListener");
}

}  // namespace

void RegisterGameComponentSettings() {
    // A static local is initialised once, on the first call, and C++ makes concurrent callers wait
    // until that is done. The lambda returns true only to give the static a value; later calls
    // skip its body.
    static const bool registered = [] {
        RegisterDialogue();
        RegisterFlow();
        RegisterItems();
        RegisterMedia();
        RegisterServices();
        return true;
    }();
    (void)registered;
}
