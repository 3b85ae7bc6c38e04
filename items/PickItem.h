#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "items/InteractableItemBase.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"
#include "persistence/JsonRecord.h"

class UIPlayerItemsListCtrl;

// A pickable item's record.
struct PickItemData {
    bool isActive = false;
    engine::Vector3 pos{0, 0, 0};
    bool canPick = false;
    bool isPicked = false;
};
ESCAPE_RECORD_DECLARE(PickItemData)

// An object in a room that a tap takes into the inventory bar: the object hides, its item (and
// any extra items) flies into the bar from where it lay, other objects show or hide, a hint may
// unlock, and the record keeps it taken. With `wite` the tap waits for the dialogue box to close
// (or for none to show) before the item is taken. Chapter scripts take it (PickUp), ask about it (IsPicked) and put it
// back (Reset). Saved as "PickItem" + the object's name + the item id.
class PickItem : public InteractableItemBase, public ISerializationData, public ISaveNames {
public:
    using SerializationData = PickItemData;
    static constexpr const char* PickItemString = "PickItem";
    // The hint that also opens the chapter's earlier ones.
    static constexpr int kHintWithEarlierOnes = 108;
    static constexpr int kEarlierHints[] = {101, 102, 103, 104, 107};

    // ---- set in the scene ----
    int ID = 0;
    bool isSaveData = true;
    bool wite = false;
    bool isHaveExtraItem = false;
    std::vector<int> extraItems;
    bool canPick = true;
    bool isShowSomething = false;
    std::vector<engine::Ref<engine::GameObject>> showObjList;
    bool isHideSomething = false;
    std::vector<engine::Ref<engine::GameObject>> hideObjList;
    // 0 for none.
    int unlockTipID = 0;

    // ---- state ----
    std::optional<SerializationData> itemData;
    bool isPicked = false;
    engine::Event<> OnPickUp;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Takes the item now; a second call, or one while it cannot be picked, does nothing. With no
    // inventory bar to take it the item stays in the room, with an error, rather than being lost.
    void PickUp();
    // Whether the stored record says taken (false without one, or with isSaveData false).
    bool IsPicked();
    // Puts the item back in the room; the bar and the show and hide lists are left alone.
    void Reset();

    std::string SaveName() const;
    void SaveData() override;
    void LoadData() override;
    std::vector<std::string> SaveNames() const override;
    std::vector<Use> ContentIds() const override;

private:
    void AddToBar(UIPlayerItemsListCtrl& bar);
    void ApplyLists();
    void UnlockTips() const;
};
