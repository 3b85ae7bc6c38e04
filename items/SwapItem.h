#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "items/InteractableItemBase.h"
#include "items/PickItem.h"
#include "persistence/ISerializationData.h"

// A toggle between an open and a closed look (a box lid, a cupboard door), saved under its object's
// name. The pickable items inside show with the open look, except those already taken. A
// Disposable one is used once and then stops reacting.
class SwapItem : public InteractableItemBase, public ISerializationData {
public:
    struct SerializationData {
        bool canSwap = true;
        bool isOpen = false;
    };

    // ---- set in the scene ----
    bool haveOpenItem = false;
    std::vector<engine::Ref<engine::GameObject>> openItemComponents;
    std::vector<engine::Ref<PickItem>> PickItems;
    bool haveCloseItem = false;
    std::vector<engine::Ref<engine::GameObject>> closeItemComponents;
    bool Disposable = false;
    bool isSaveData = false;

    // ---- state ----
    // The open look is showing.
    bool isShowOpen = false;

    bool canSwap() const { return canSwap_; }
    void SetCanSwap(bool value) { canSwap_ = value; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void SwapItems();

    void SaveData() override;
    void LoadData() override;

private:
    void ShowOpenLook() const;
    void ShowClosedLook() const;
    void ShowPickItems() const;

    bool canSwap_ = true;
};
