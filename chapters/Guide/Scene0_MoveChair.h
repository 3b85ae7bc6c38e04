#pragma once

#include "items/DragObj.h"

// The guide's chair: the player slides it under the meter box to reach it. The chair is in reach
// of the box once its world x lies strictly right of kTargetX; that is worked out when its saved
// place is restored and on every release, before the release is announced, so whoever hears the
// end of the drag reads the new answer.
class Scene0_MoveChair : public DragObj {
public:
    static constexpr float kTargetX = 1.5f;

    // ---- state ----
    bool inTargetRange = false;

    void OnPointerUp(engine::PointerEventData& eventData) override;
    void LoadData() override;

private:
    void UpdateInTargetRange();
};
