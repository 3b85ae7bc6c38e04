/*
 * Gives the component's object a rect transform on waking or on request, reusing one already
 * there.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

RectTransform& UIBehaviour::rectTransform() { return UI::RequireRect(gameObject()); }

void UIBehaviour::Awake() { UI::RequireRect(gameObject()); }

}  // namespace engine
