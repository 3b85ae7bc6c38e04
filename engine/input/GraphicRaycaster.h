#pragma once

#include "engine/input/IRaycaster.h"

namespace engine {

class Camera;
class Canvas;

// Hits the UI: every active, enabled Graphic with raycastTarget set, on an active, enabled canvas,
// whose effective canvas groups block raycasts, whose rect contains the screen point (seen through
// the canvas's camera; a world-space canvas without one is seen through the main camera) and which no RectMask2D above
// it clips away there. Front to back: a higher sorting order first (a canvas sorts by the nearest canvas at or above it
// that overrides sorting, else by its root canvas), then later in drawing order first (pre-order
// over the hierarchy: a child draws over its parent, a later sibling over an earlier one).
// Interactable flags do not matter here: a group that is not interactable still blocks.
class GraphicRaycaster : public IRaycaster {
public:
    // The camera a canvas is seen through: its camera in camera mode; for a world-space canvas its
    // camera or else the main camera; none for an overlay (screen pixels are world units).
    static Camera* EventCameraOf(Canvas& canvas);

    int priority() const override { return kUiPriority; }
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const override;
};

}  // namespace engine
