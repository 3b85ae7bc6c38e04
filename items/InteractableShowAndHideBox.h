#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "items/InteractableItemBase.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"

// The show-and-hide switch without the dialogue features: every tap hides HideObj and shows
// ShowObj; a stored record is always applied on load.
class InteractableShowAndHideBox : public InteractableItemBase, public ISerializationData, public ISaveNames {
public:
    struct InteractableShowAndHideData {
        std::vector<bool> ShowObj;
        std::vector<bool> HideObj;
    };

    // ---- set in the scene ----
    std::vector<engine::Ref<engine::GameObject>> ShowObj;
    std::vector<engine::Ref<engine::GameObject>> HideObj;
    bool IsSaveData = true;

    // ---- state ----
    InteractableShowAndHideData data;

    engine::Event<> OnChanged;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ShowAndHide();
    std::string GetId() const;

    void SaveData() override;
    void LoadData() override;
    std::vector<std::string> SaveNames() const override;
};
