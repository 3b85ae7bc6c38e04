/*
 * Folds the canvas groups from an object up through its parents into one state, computed afresh on
 * each call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    // Checked first because clamp would let not-a-number through.
    if (std::isnan(value)) {
        Log::Error("CanvasGroup on \"" + gameObject().name() + "\": alpha is not a number");
        return;
    }
    alpha_ = std::clamp(value, 0.0f, 1.0f);
}

CanvasGroup::State CanvasGroup::EffectiveState(const GameObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool ignoreParents = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // chain either.
            if (!group->enabled()) continue;
            // Two nested groups at 0.5 give 0.25.
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            ignoreParents = ignoreParents || group->ignoreParentGroups_;
        }
        // Tested after the inner loop, so other groups on the same object still count.
        if (ignoreParents) break;
    }
    return state;
}

}  // namespace engine
