#pragma once

#include "engine/core/Event.h"
#include "items/InteractableItemBase.h"

// Raises OnClick on a tap, at once or, with isWaitDialog, once the tap's dialogue has ended.
class InteractableCallBack : public InteractableItemBase {
public:
    // ---- set in the scene ----
    bool isWaitDialog = false;

    engine::Event<> OnClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
