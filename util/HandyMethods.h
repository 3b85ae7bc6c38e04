#pragma once

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Tween;
}  // namespace engine

namespace Common {

// Small helpers the whole game leans on: panel fades with the right input blocking, alphas,
// clockwise angles and the components of direct children.
class HandyMethods {
public:
    // Fades `CG`'s alpha to `endAlpha` over `duration` seconds, linearly, after `delay` seconds if
    // given. The group's interactable and raycast-blocking flags become `interactable` at once,
    // or, with `isCompleteInteract`, when the fade completes (then `callback` runs). Showing a
    // panel passes (true, true); hiding it passes (false, false).
    static engine::Tween& DOFade(engine::CanvasGroup& CG, float endAlpha, float duration, bool interactable,
                                 bool isCompleteInteract, std::optional<float> delay = std::nullopt,
                                 std::function<void()> callback = nullptr);

    // Sets each given value of the group; absent ones stay.
    static void SetCanvasGroup(engine::CanvasGroup& CG, std::optional<float> alpha = std::nullopt,
                               std::optional<bool> interactable = std::nullopt,
                               std::optional<bool> blockRaycast = std::nullopt);

    // Keeps the graphic's red, green and blue and sets its alpha.
    static void SetAlpha(engine::Graphic& graphic, float alphaValue);

    // Sets the local Euler angles to (x, y, -value): `value` is a clockwise angle.
    static void SetLocalAngleZ(engine::Transform& transform, float value);
    // The clockwise angle in (0, 360]: 360 - local z, the engine reading z in [0, 360).
    static float GetRealAngleZ(const engine::Transform& transform);

    // True if `value` is strictly within `offset` of `targetAngle`; a target of 0 or 360 matches
    // values near either end of the circle.
    static bool IsAngleNear(float value, float targetAngle, float offset);

    static bool ContainsDuplicates(const std::vector<int>& array);

    // The components T on the direct children of `transform`, in order; grandchildren are not
    // visited, and inactive children only count with `includeInactive`.
    template <class T>
    static std::vector<T*> GetComponentsInFirstFloorChild(const engine::Transform& transform, bool includeInactive) {
        std::vector<T*> found;
        for (engine::Transform* child : transform.children()) {
            T* component = child->gameObject().GetComponent<T>();
            if (component && (includeInactive || child->gameObject().activeInHierarchy())) found.push_back(component);
        }
        return found;
    }
};

}  // namespace Common
