/*
 * Serves the shared in-game interface: it records obtained item ids, shows floating tips and click
 * effects, and fades the black mask. An id raised on OnGetItem reaches AddAndSave, which updates a
 * list and writes it out. Tips and effects each come from a pool built on first use, whose factory
 * clones a template as an inactive object. An effect goes back to its pool when its VfxListener
 * reports the end, while a tip is returned through RecycleGameTip.
 */
#include "flow/SceneUIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIItemInfo.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/SaveSystem.h"
#include "services/GameTipComponent.h"
#include "util/HandyMethods.h"
#include "util/VfxListener.h"

void SceneUIManager::Awake() { GetComponents(); }

void SceneUIManager::GetComponents() {
    // References already set are kept and only empty ones are searched for; MainCanvas is taken
    // from this object regardless.
    if (!PlayerItemsListCtrl) PlayerItemsListCtrl = gameObject().GetComponentInChildren<UIPlayerItemsListCtrl>(true);
    // The leading :: names the class, since the member UIItemInfo hides it here.
    if (!UIItemInfo) UIItemInfo = gameObject().GetComponentInChildren<::UIItemInfo>(true);
    MainCanvas = gameObject().GetComponent<engine::RectTransform>();
}

void SceneUIManager::Init() {
    // Without a saved list the result is an empty one, which also drops ids held from an earlier
    // Init.
    UnlockedItemIdList =
        SaveSystem::LoadFromJSON<std::vector<int>>(String_UnlockedItemIdList).value_or(std::vector<int>{});
    UnlockedInfoIdList =
        SaveSystem::LoadFromJSON<std::vector<int>>(String_UnlockedInfoIdList).value_or(std::vector<int>{});
    OnGetItem.AddListener(*this, [this](int id) { SaveUnlockedItemId(id); });
}

void SceneUIManager::AddAndSave(std::vector<int>& list, int id, const char* saveName) {
    // A repeated id is not added again, but the list is still written: with 3 and 7 held, saving 7
    // writes 3 and 7 unchanged.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    SaveSystem::SaveByJSON(saveName, list, true);
}

void SceneUIManager::SaveUnlockedItemId(int id) { AddAndSave(UnlockedItemIdList, id, String_UnlockedItemIdList); }

void SceneUIManager::SaveUnlockedInfoId(int id) { AddAndSave(UnlockedInfoIdList, id, String_UnlockedInfoIdList); }

void SceneUIManager::CreateTipPool() {
    auto factory = [this]() -> engine::Ref<GameTipComponent> {
        if (!gameTipPrefab || !TipTrans) {
            engine::Log::Error("SceneUIManager has no tip template or TipTrans: no floating tip can be made");
            return {};
        }
        engine::GameObject& tip = engine::GameObject::Instantiate(*gameTipPrefab, TipTrans.get());
        tip.SetActive(false);
        return tip.GetComponent<GameTipComponent>();
    };
    gameTipPool = std::make_unique<TipPool>(factory, nullptr, kGameTipPoolSize);
}

void SceneUIManager::ShowGameTip(const std::string& tipInfo) {
    if (!gameTipPool) CreateTipPool();
    // Destroyed tips are dropped first because the loop below dereferences every entry.
    std::erase_if(gameTipList, [](const engine::Ref<GameTipComponent>& tip) { return !tip; });
    for (const engine::Ref<GameTipComponent>& shown : gameTipList) {
        if (shown->infoText && shown->infoText->text() == tipInfo) {
            shown->DoBig();
            return;
        }
    }
    engine::Ref<GameTipComponent> tip = gameTipPool->Allocate();
    if (!tip) return;
    gameTipList.push_back(tip);
    tip->transform().SetPosition(TipTrans->position());
    tip->Show(tipInfo, 1, 0.2f, 1);
}

void SceneUIManager::RecycleGameTip(GameTipComponent& tipComponent) {
    if (gameTipPool) gameTipPool->Recycle(engine::Ref(&tipComponent));
    // Once a tip is off the list, the same text gets a new tip instead of a pulse.
    std::erase_if(gameTipList,
                  [&tipComponent](const engine::Ref<GameTipComponent>& tip) { return tip.get() == &tipComponent; });
}

void SceneUIManager::Update() {
    if (engine::Input::GetMouseButtonDown(0)) ShowClickEffect();
}

engine::Ref<engine::GameObject> SceneUIManager::MakeClickEffect() {
    if (!clickEffect || !clickEffectTrans) {
        engine::Log::Error("SceneUIManager has no click effect or clickEffectTrans: no click effect can be made");
        return {};
    }
    engine::GameObject& effect = engine::GameObject::Instantiate(*clickEffect, clickEffectTrans.get());
    effect.SetActive(false);
    engine::Ref<engine::GameObject> handle(&effect);
    if (auto* listener = effect.GetComponent<VfxListener>()) {
        // The listener belongs to the effect, which may outlive the hub: the hub is checked, not captured.
        listener->OnPlayOver.AddListener(effect, [self = engine::Ref(this), handle] {
            if (self && self->clickEffectPool) self->clickEffectPool->Recycle(handle);
            // Hiding happens whether or not the hub and its pool are still there.
            handle->SetActive(false);
        });
    }
    return handle;
}

void SceneUIManager::CreateClickEffectPool() {
    clickEffectPool = std::make_unique<EffectPool>([this] { return MakeClickEffect(); }, nullptr, kClickEffectPoolSize);
}

void SceneUIManager::ShowClickEffect() {
    if (!clickEffectPool) CreateClickEffectPool();
    engine::Ref<engine::GameObject> effect = clickEffectPool->Allocate();
    if (!effect || !MainCanvas) return;
    // The mouse position is in screen coordinates, while the effect is placed in those of the
    // canvas; the conversion writes its result to point.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*MainCanvas, engine::Input::mousePosition(),
                                                                     ScenesGlobalManager::MainCam.get(), point);
    effect->transform().SetLocalPosition(engine::Vector3(point.x, point.y, 0));
    // Shown only after it has been moved, so a reused effect does not appear at its last position.
    effect->SetActive(true);
}

void SceneUIManager::BlackMaskFade(float alpha, float time, const engine::Color& color) {
    if (!BlackMask) {
        engine::Log::Error("SceneUIManager has no BlackMask to fade");
        return;
    }
    // The tint goes to the Image and the opacity to the CanvasGroup, so a mask without an Image
    // still fades.
    if (auto* image = BlackMask->gameObject().GetComponent<engine::Image>()) image->SetColor(color);
    // Blocking starts when a fade to dark completes, and ends at once when the mask clears.
    const bool dark = alpha > 0;
    // An alpha of 0 passes false for both flags, and 0.5 passes true for both.
    Common::HandyMethods::DOFade(*BlackMask, alpha, time, dark, dark);
}

std::vector<std::string> SceneUIManager::SaveNames() const {
    return {String_UnlockedItemIdList, String_UnlockedInfoIdList};
}
