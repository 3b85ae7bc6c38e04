#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Base of the UI components: each lives on an object with a rect transform, which it adds (in place
// of a plain transform) when it wakes or is first asked for it.
class UIBehaviour : public Component {
public:
    RectTransform& rectTransform();

    void Awake() override;
};

}  // namespace engine
