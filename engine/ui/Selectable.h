#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Base of the controls the player operates. A control takes input only while it is active and
// enabled and IsInteractable(): its own switch and the effective canvas-group interactable flag.
class Selectable : public UIBehaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

protected:
    // Active, enabled and interactable: the control may react to the player.
    bool AcceptsInput() const { return isActiveAndEnabled() && IsInteractable(); }

private:
    bool interactable_ = true;
};

}  // namespace engine
