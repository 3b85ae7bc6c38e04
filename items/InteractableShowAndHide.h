#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "items/InteractableItemBase.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"

// A switch that hides some objects and shows others: a door, a drawer, a close-up. Its record
// keeps which objects it left shown and hidden and whether it was used, so a used switch shows its
// result again after a restart. With a tap dialogue and wite, the switch waits for that dialogue
// to end (while it still plays on this tap) and may then play afterDiaID once.
class InteractableShowAndHide : public InteractableItemBase, public ISerializationData, public ISaveNames {
public:
    struct InteractableShowAndHideData {
        bool IsTrigger = false;
        std::vector<bool> ShowObj;
        std::vector<bool> HideObj;
    };

    // ---- set in the scene ----
    bool wite = false;
    // Played once after the switch; 0 for none.
    int afterDiaID = 0;
    std::vector<engine::Ref<engine::GameObject>> ShowObj;
    std::vector<engine::Ref<engine::GameObject>> HideObj;
    bool IsSaveData = true;
    // Taps are ignored while set; chapter scripts clear it.
    bool isClosed = false;

    // ---- state ----
    InteractableShowAndHideData data;
    bool hasData = false;

    engine::Event<> OnChanged;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ShowAndHide();
    // The save name: the chapter manager object's name followed by this object's name.
    std::string GetId() const;

    void SaveData() override;
    void LoadData() override;
    std::vector<std::string> SaveNames() const override;
    std::vector<Use> ContentIds() const override;

private:
    void AfterSwitch();
    void PlayAfterDialogue() const;
    void EnsureData();
};
