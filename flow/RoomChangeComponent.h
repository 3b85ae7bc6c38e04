#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "items/InteractableItemBase.h"

class RoomComponent;
class SceneManagerBase;

// A button that takes the player to another room of the chapter: after the ordinary tap reaction
// the screen fades to black over 1 s, the rooms change at full black and the screen clears over
// 1 s after a 0.5 s pause. Without a next room it leaves the chapter for the next one (which has
// its own fade). With wite, the change waits until the conversation on screen has ended.
class RoomChangeComponent : public InteractableItemBase {
public:
    static constexpr const char* NoManagerError = "未找到场景管理器,请检查是否挂载场景管理器脚本";

    // ---- set in the scene ----
    // None: leave the chapter for the next one.
    engine::Ref<RoomComponent> nextRoom;
    bool wite = false;
    // A hint unlocked by the click; 0 for none.
    int unlockTipId = 0;

    // Raised just before the change: at full black, or at once when the button leaves the chapter.
    engine::Event<> OnChange;

    // The nearest chapter manager above the button, looked up once; null outside any.
    SceneManagerBase* SceneManager();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    std::vector<Use> ContentIds() const override;

private:
    void Change();
    void SwitchRoom(SceneManagerBase& manager, RoomComponent* room);

    engine::Ref<SceneManagerBase> sceneManager_;
    bool managerLookedUp_ = false;
};
