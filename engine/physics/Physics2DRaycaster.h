#pragma once

#include "engine/input/IRaycaster.h"

namespace engine {

// Hits the 2D colliders under a screen point seen through the main camera, triggers included,
// front to back in the physics world's order (PhysicsWorld2D), after every UI hit. Colliders
// closer to the camera than its near plane or beyond its far plane are not seen. The physics world
// adds one to its runtime's event system.
class Physics2DRaycaster : public IRaycaster {
public:
    int priority() const override { return kScenePriority; }
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const override;
};

}  // namespace engine
