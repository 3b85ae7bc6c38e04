/*
 * Carries a tap through to a room change: the base reaction, an optional wait for the
 * conversation, the hint, the fade and then the switch. The routes with and without a fade both
 * end in SwitchRoom, where a null room is the request to leave the chapter. The manager comes from
 * the button's own parents, not from a global.
 */
#include "flow/RoomChangeComponent.h"

#include "dialogue/UIAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/RoomComponent.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"
#include "services/AdTipManager.h"

SceneManagerBase* RoomChangeComponent::SceneManager() {
    // A flag rather than a null test, so a button outside any manager does not search again at
    // each click.
    if (!managerLookedUp_) {
        managerLookedUp_ = true;
        sceneManager_ = engine::Ref<SceneManagerBase>(gameObject().GetComponentInParent<SceneManagerBase>(true));
    }
    return sceneManager_.get();
}

void RoomChangeComponent::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    if (wite) {
        WaitDialogueEnd([this] { Change(); });
        return;
    }
    Change();
}

void RoomChangeComponent::Change() {
    SceneManagerBase* manager = SceneManager();
    if (!manager) {
        engine::Log::Error(NoManagerError);
        return;
    }
    // After the manager check, so a click that cannot change rooms unlocks nothing, and before the
    // fade, so the hint does not depend on the button outliving it.
    if (unlockTipId != 0) AdTipManager::Instance().UnlockTipById(unlockTipId);
    if (!nextRoom) {
        SwitchRoom(*manager, nullptr);
        return;
    }
    UIAnim* fade = ScenesGlobalManager::Instance().sceneChangeAnimator.get();
    if (!fade) {
        engine::Log::Error("ScenesGlobalManager has no sceneChangeAnimator: the room changes without the fade");
        SwitchRoom(*manager, nextRoom.get());
        return;
    }
    // The fade belongs to the global interface, which outlives this button: check it is still there.
    fade->NormalFade(
        [self = engine::Ref<RoomChangeComponent>(this), manager = engine::Ref<SceneManagerBase>(manager)] {
            // nextRoom is read at full black, not at the click, so a target set during the fade
            // counts.
            if (self && manager) self->SwitchRoom(*manager, self->nextRoom.get());
        },
        nullptr);
}

void RoomChangeComponent::SwitchRoom(SceneManagerBase& manager, RoomComponent* room) {
    // Listeners run before the manager is asked to load, while the old room is still in place.
    OnChange.Invoke();
    manager.LoadTargetRoom(room);
    engine::Log::Info(manager.gameObject().name() + "切换房间");
}

std::vector<IContentIds::Use> RoomChangeComponent::ContentIds() const {
    std::vector<Use> uses = InteractableItemBase::ContentIds();
    // Added to the base class's list, so the button's other ids stay reported; 0 means no hint and
    // is left out.
    if (unlockTipId != 0) uses.push_back({Table::Hint, unlockTipId, "the hint the room change unlocks"});
    return uses;
}
