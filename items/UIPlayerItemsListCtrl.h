#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "items/UIItem.h"
#include "persistence/ISerializationData.h"
#include "persistence/JsonRecord.h"
#include "util/IContentIds.h"
#include "util/SimpleObjectPool.h"

class CcdGame;
class SlingShot;

// The bar's save record.
struct UIPlayerItemsListData {
    bool isShow = false;
    std::vector<int> uiItems;
};
ESCAPE_RECORD_DECLARE(UIPlayerItemsListData)

// The inventory bar: one slot per carried item, oldest first, in a horizontal scroll view. It owns
// the inventory: everything else adds, removes and finds items through it. It saves the held ids
// and whether it is meant to show under its object's name, announces every gained item to the
// scene UI hub and the chapter manager, and keeps out of the way during dialogues. On the way to
// the next chapter it drops every item but kTravellingItem.
class UIPlayerItemsListCtrl : public engine::Component, public ISerializationData, public IContentIds {
public:
    using SerializationData = UIPlayerItemsListData;
    static constexpr int kTravellingItem = 11006;
    static constexpr int kTrailPoolSize = 5;
    static constexpr const char* pickAudioClickName = "c_huoqu";

    // ---- set in the scene ----
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> uiItemTemplate;
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::Transform> trailParent;

    // ---- state ----
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<UIItem>> playerUIItemsList;
    std::optional<SerializationData> data;
    std::string namePrefix = "UIItem-";
    // Whether the bar is meant to show; temporary hides leave it alone.
    bool isShow = false;
    std::function<void()> OnInitOver;

    void Init();
    void LoadData() override;
    void SaveData() override;
    // The item kept on the way to the next chapter.
    std::vector<Use> ContentIds() const override;

    void Show(bool isSave);
    void Hide(bool isSave);
    // Shows the bar only when it is meant to show; hides it otherwise or when `isshow` is false.
    void ControlShowUIPlayerItem(bool isshow);

    // `vfxStartPos` may be null (no trail); `isFade` true means the bar and slot appear at once.
    void AddUIItem(int itemId, engine::Transform* vfxStartPos, bool isSave, bool isFade);
    void RemoveUIItem(UIItem& uiItem, bool isHideList);
    void RemoveUIItem(int itemId, bool isHideList);
    void SceneClean();
    UIItem* FindUIItemByID(int id) const;
    // One ingredient of a successful combination is used: a held-back item keeps its slot and its
    // drag image glides home; any other leaves the bar (the bar stays shown when it empties).
    void FinishCombine(UIItem& uiItem);

private:
    void Restore();
    // Steps aside while the hub's chapter 3 console or slingshot shows; each is watched once.
    void WatchFullScreenPuzzles();
    // An addition's first step: a bar that is not opaque fades in (at once with `isFade`).
    void FadeInIfNotOpaque(bool isFade);
    // The rest of an addition: the slot is made, listed, announced and (with `isSave`) saved; on
    // the next frame its sound plays and (with `scrollToEnd`) the view scrolls to the newest slot.
    void AddSlot(int itemId, engine::Transform* vfxStartPos, bool isSave, bool isFade, bool scrollToEnd);
    // A slot destroyed by another path than the bar's removals is no longer held: it leaves the
    // list, with a warning, so a save never calls through it.
    void DropDestroyedSlots();
    engine::Transform* SlotParent() const;
    void AfterAddition(engine::Ref<UIItem> slot, engine::Transform* vfxStartPos, bool scrollToEnd);
    void ScrollToEndNextFrame();
    void FlyTrail(engine::Transform& from, UIItem& slot);
    void RemoveSlot(UIItem& uiItem, bool isHideList);

    std::unique_ptr<SimpleObjectPool<engine::Ref<engine::GameObject>>> pickTrailPool;
    engine::Ref<CcdGame> watchedCcdGame;
    engine::Ref<SlingShot> watchedSlingShot;
};
