#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class IRaycaster;

// One object under a screen point. `module` is the raycaster that found it (for comparison only:
// it may be gone by the time a kept copy is read); `camera` is the camera the hit was seen through
// (null for an overlay canvas).
struct RaycastResult {
    Ref<GameObject> gameObject;
    const IRaycaster* module = nullptr;
    Ref<Camera> camera;
    Vector3 worldPosition{0, 0, 0};
    Vector2 screenPosition{0, 0};
    // Along the camera's view direction from the camera to the hit.
    float distance = 0;
    int sortingOrder = 0;
    // Draw order within its raycaster: higher draws later, over lower.
    int depth = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
