#pragma once

#include <string>

#include "items/InteractableItemBase.h"

enum class TipType { Info = 0 };

// An information spot: a tap shows a floating tip with a fixed text.
class InteractableTip : public InteractableItemBase {
public:
    // ---- set in the scene ----
    TipType tipType = TipType::Info;
    std::string tipInfo;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Shows tipInfo while the spot is interactable; an empty text shows nothing.
    void Tip() const;
};
