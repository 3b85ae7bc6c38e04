#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "items/InteractableItemBase.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"
#include "persistence/JsonRecord.h"

class UIItem;

namespace Game::ClickItem {

// A place in a room that wants inventory items: a lock that wants its key, a shelf that wants three
// statuettes. A slot dragged out of the bar and released over it is tested against targetsID: a
// wanted item is accepted (once per id, unless an id is listed twice: then again and again), its
// sound plays, the chapter manager, the target's subscribers and the scene UI hub hear of it and,
// unless the target holds items back, the item leaves the bar. When every wanted item is in, the
// target completes: it shows and hides its objects (with fades for sprites), gives its awards,
// raises OnDropOver and unlocks its hint. An unwanted item glides home and OnDropItemFail is raised.
// Its progress is saved after every accepted drop, so a half-filled or completed target comes back
// after a restart; with isAsEnter a completed one replays its completion on each tap instead of
// at load.
class DropItem : public InteractableItemBase, public ISerializationData, public ISaveNames {
public:
    struct SerializationData {
        bool canDrop = true;
        bool isDropOver = false;
        std::vector<int> currentDropList;
    };

    // ---- set in the scene ----
    std::vector<int> targetsID;
    std::vector<int> awardID;
    std::string stringID;
    bool isSaveData = true;
    bool isShowSomething = false;
    std::vector<engine::Ref<engine::GameObject>> showObjList;
    bool isShowOneByOne = false;
    bool isHaveShowTime = false;
    float showTimer = 0.2f;
    bool isHideSomething = false;
    std::vector<engine::Ref<engine::GameObject>> hideObjList;
    bool isHaveHideTime = false;
    float hideTimer = 0.2f;
    bool isHoldBack = false;
    // Chapter scripts switch it: while false every dragged item is sent home.
    bool canDrop = true;
    bool isAsEnter = false;
    // 0: none.
    int unlockTipID = 0;

    // ---- state ----
    std::vector<int> targetsList;
    std::vector<int> currentDropList;
    std::optional<SerializationData> itemData;

    // After every accepted drop, and when an unwanted item is dropped: the slot and this target.
    engine::Event<UIItem&, DropItem&> OnDropItemSuccess;
    engine::Event<UIItem&, DropItem&> OnDropItemFail;
    engine::Event<> OnDropOver;

    bool dropOver() const { return dropOver_; }
    void SetDropOver(bool value) { dropOver_ = value; }

    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void InteractOver() override;
    void ReceiveAward();

    void SaveData() override;
    void LoadData() override;
    void ClearData();
    // The save key part, "Drop_" + the object's name, computed once into stringID.
    std::string GetId();
    // The object's name followed by the key part (DoorDrop_Door for a Door with no stringID).
    std::string SaveName() const;
    std::vector<std::string> SaveNames() const override;
    std::vector<Use> ContentIds() const override;

private:
    bool Accepts(int id) const;
    void Accept(UIItem& slot);
    void Complete();
    void ShowObject(engine::GameObject& object) const;
    void HideObject(engine::GameObject& object) const;
    void ShowAt(int position) const;

    bool dropOver_ = false;
};

ESCAPE_RECORD_DECLARE(DropItem::SerializationData)

}  // namespace Game::ClickItem
