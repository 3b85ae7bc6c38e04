/*
 * Keeps an on/off value and shows it through a linked graphic. A press takes the notifying setter,
 * while a new graphic gets the current state at once.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ReferenceMap.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Listeners run after the value and graphic are updated.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowState();
}

void Toggle::SetGraphic(Graphic* value) {
    graphic_ = value;
    ShowState();
}

bool Toggle::Press() {
    if (!AcceptsInput()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic_);
}

void Toggle::ShowState() {
    if (Graphic* check = graphic_.get()) check->SetEnabled(isOn_);
}

}  // namespace engine
