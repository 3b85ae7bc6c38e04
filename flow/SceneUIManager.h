#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "persistence/ISaveNames.h"
#include "util/SimpleObjectPool.h"

class BookView;
class GameTipComponent;
class UIItemInfo;
class UIPlayerItemsListCtrl;
class CcdGame;
class SlingShot;

// The in-game UI root shared by all chapters, on the main in-game canvas: the item event bus, the
// two lists of items ever obtained and item details ever unlocked, the floating tips, the click
// effect under every touch, the black mask, and the shared UI parts the chapters reach.
class SceneUIManager : public engine::Singleton<SceneUIManager>, public ISaveNames {
public:
    static constexpr const char* String_UnlockedItemIdList = "UnlockedItemIdList";
    static constexpr const char* String_UnlockedInfoIdList = "UnlockedInfoIdList";
    static constexpr int kGameTipPoolSize = 12;
    static constexpr int kClickEffectPoolSize = 10;

    // ---- the item event bus; each carries the item id ----
    engine::Event<int> OnGetItem;
    engine::Event<int> OnShowItem;
    engine::Event<int> OnHideItem;
    engine::Event<int> OnStartDragItem;
    engine::Event<int> OnEndDragItem;
    engine::Event<int> OnCombineOverItem;
    engine::Event<int> OnDropSuccessItem;

    // ---- saved; they only grow ----
    std::vector<int> UnlockedItemIdList;
    std::vector<int> UnlockedInfoIdList;

    // ---- set in the scene ----
    engine::Ref<engine::CanvasGroup> BlackMask;
    engine::Ref<engine::RectTransform> MainCanvas;
    engine::Ref<UIPlayerItemsListCtrl> PlayerItemsListCtrl;
    // The two page-turning books that chapter scripts and puzzles open.
    engine::Ref<BookView> Book;
    engine::Ref<BookView> Book2;
    engine::Ref<::UIItemInfo> UIItemInfo;
    // The camera photo viewer, shown by the inspection panel's photo item in chapter 5.
    engine::Ref<engine::GameObject> CcdPhoto;
    engine::Ref<engine::GameObject> gameTipPrefab;
    engine::Ref<engine::Transform> TipTrans;
    // The two full-screen puzzles of chapter 3; the inventory bar steps aside while they show.
    engine::Ref<CcdGame> ccdGame;
    engine::Ref<SlingShot> slingShot;
    engine::Ref<engine::Transform> clickEffectTrans;
    engine::Ref<engine::GameObject> clickEffect;

    // Last click position in the coordinates of MainCanvas.
    engine::Vector2 point{0, 0};

    void Awake() override;
    void Update() override;
    std::vector<std::string> SaveNames() const override;

    // Loads the two lists and records every obtained item; on every entry into the game.
    void Init();
    void SaveUnlockedItemId(int id);
    void SaveUnlockedInfoId(int id);
    // The same text is never shown twice at once: a tip already showing it pulses instead.
    void ShowGameTip(const std::string& tipInfo);
    void RecycleGameTip(GameTipComponent& tipComponent);
    void ShowClickEffect();
    // Input is blocked once the mask has faded to an alpha above 0, and unblocked at once otherwise.
    void BlackMaskFade(float alpha, float time, const engine::Color& color);
    void GetComponents();

    int onScreenTipCount() const { return static_cast<int>(gameTipList.size()); }

private:
    using TipPool = SimpleObjectPool<engine::Ref<GameTipComponent>>;
    using EffectPool = SimpleObjectPool<engine::Ref<engine::GameObject>>;

    static void AddAndSave(std::vector<int>& list, int id, const char* saveName);
    void CreateTipPool();
    void CreateClickEffectPool();
    engine::Ref<engine::GameObject> MakeClickEffect();

    std::unique_ptr<TipPool> gameTipPool;
    std::vector<engine::Ref<GameTipComponent>> gameTipList;
    std::unique_ptr<EffectPool> clickEffectPool;
};
