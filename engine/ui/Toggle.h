#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ReferenceMap;

// An on/off control. `graphic` (the check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* value);

    // Flips the toggle if it accepts input; returns whether it did.
    bool Press();

    void OnPointerClick(PointerEventData&) override { Press(); }

    void OnEnable() override {
        Selectable::OnEnable();
        ShowState();
    }
    void RemapReferences(const ReferenceMap& map) override;

private:
    void ShowState();

    Ref<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine
