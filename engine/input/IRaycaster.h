#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

namespace engine {

// Finds the objects under a screen point for the event system. The event system asks its
// raycasters in ascending priority() (equal priorities in the order added) and puts the results of
// a lower priority in front of all results of a higher one, so the UI (priority 0) always covers
// the scene (physics raycasters use kScenePriority or more).
class IRaycaster {
public:
    static constexpr int kUiPriority = 0;
    static constexpr int kScenePriority = 100;

    virtual ~IRaycaster() = default;
    virtual int priority() const = 0;
    // Appends the hits at `screenPoint`, front to back.
    virtual void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const = 0;
};

}  // namespace engine
