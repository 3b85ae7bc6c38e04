/*
 * Delays the inherited click handling by passing it to the shared fade as a callback, or runs it
 * at once without a fade.
 */
#include "flow/FadeRoomChange.h"

#include "dialogue/UIAnim.h"
#include "engine/core/Log.h"
#include "flow/ScenesGlobalManager.h"

void FadeRoomChange::OnPointerClick(engine::PointerEventData& eventData) {
    UIAnim* fade = ScenesGlobalManager::Instance().sceneChangeAnimator.get();
    if (!fade) {
        engine::Log::Error("ScenesGlobalManager has no sceneChangeAnimator: the view changes without the fade");
        InteractableShowAndHide::OnPointerClick(eventData);
        return;
    }
    // The switch runs later with the event of this click, kept by value.
    fade->NormalFade(
        [self = engine::Ref<FadeRoomChange>(this), event = eventData]() mutable {
            // Naming the base handler avoids re-entering this override, which would start another
            // fade.
            if (self) self->InteractableShowAndHide::OnPointerClick(event);
        },
        nullptr);
}
