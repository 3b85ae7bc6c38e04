/*
 * Stateless helpers for canvas groups, graphics, transforms and integer lists: a call works on
 * what it is given and keeps nothing, except that a fade leaves a completion handler on its tween.
 * The angle helpers belong together, since one writes a clockwise angle, one reads it back and one
 * compares such readings across the 0/360 seam.
 */
#include "util/HandyMethods.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Common {

namespace {

void SetInput(engine::CanvasGroup& group, bool enabled) {
    group.SetInteractable(enabled);
    group.SetBlocksRaycasts(enabled);
}

}  // namespace

engine::Tween& HandyMethods::DOFade(engine::CanvasGroup& CG, float endAlpha, float duration, bool interactable,
                                    bool isCompleteInteract, std::optional<float> delay,
                                    std::function<void()> callback) {
    // The completion handler outlives this call, so it holds a Ref it can test, not the reference
    // CG, whose group may be destroyed by then.
    engine::Ref<engine::CanvasGroup> group(CG);
    engine::Tween& tween = engine::Tweens::Fade(CG, endAlpha, duration).SetEase(engine::Ease::Linear);
    if (delay) tween.SetDelay(*delay);
    // Applied during the call, so a delayed fade already has its new input state while it waits.
    if (!isCompleteInteract) SetInput(CG, interactable);
    tween.OnComplete([group, interactable, isCompleteInteract, callback = std::move(callback)] {
        // The flags change before the callback, which therefore sees the group in its final state.
        if (isCompleteInteract && group) SetInput(*group, interactable);
        if (callback) callback();
    });
    return tween;
}

void HandyMethods::SetCanvasGroup(engine::CanvasGroup& CG, std::optional<float> alpha, std::optional<bool> interactable,
                                  std::optional<bool> blockRaycast) {
    if (alpha) CG.SetAlpha(*alpha);
    if (interactable) CG.SetInteractable(*interactable);
    if (blockRaycast) CG.SetBlocksRaycasts(*blockRaycast);
}

void HandyMethods::SetAlpha(engine::Graphic& graphic, float alphaValue) {
    graphic.SetColor(graphic.color().WithAlpha(alphaValue));
}

void HandyMethods::SetLocalAngleZ(engine::Transform& transform, float value) {
    const engine::Vector3 euler = transform.localEulerAngles();
    transform.SetLocalEulerAngles({euler.x, euler.y, -value});
}

float HandyMethods::GetRealAngleZ(const engine::Transform& transform) {
    // SetLocalAngleZ with 30 stores -30, which reads back as 330 and gives 30 here. An unturned
    // object gives 360, not 0.
    return 360.0f - transform.localEulerAngles().z;
}

bool HandyMethods::IsAngleNear(float value, float targetAngle, float offset) {
    // For a target of 0 and an offset of 10, 355 matches because it is 5 away from 360. Other
    // targets use the plain difference.
    if (std::abs(targetAngle) < 0.01f || std::abs(targetAngle - 360.0f) < 0.01f)
        return std::abs(value) < offset || std::abs(value - 360.0f) < offset;
    return std::abs(value - targetAngle) < offset;
}

bool HandyMethods::ContainsDuplicates(const std::vector<int>& array) {
    std::unordered_set<int> seen;
    for (int value : array)
        if (!seen.insert(value).second) return true;
    return false;
}

}  // namespace Common
