#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Alpha and input switches for a whole subtree. The effective value for an object combines every
// enabled group from the object up to the root: alphas multiply and the flags must all be set. A
// group with ignoreParentGroups ends the chain: groups above it have no say.
class CanvasGroup : public Component {
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; not-a-number is refused with an error.
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    static State EffectiveState(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object) { return EffectiveState(object).alpha; }
    static bool EffectiveInteractable(const GameObject& object) { return EffectiveState(object).interactable; }
    static bool EffectiveBlocksRaycasts(const GameObject& object) { return EffectiveState(object).blocksRaycasts; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
