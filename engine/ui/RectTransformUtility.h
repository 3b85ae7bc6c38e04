#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and rect transforms. Screen points have (0, 0) at the lower-left
// corner of the screen. With a camera, a screen point stands for the ray from the camera's plane
// along its view direction (the camera is orthographic, see Camera); rects behind the camera are not
// hit. With no camera (a canvas drawn as an overlay) world units are screen pixels and the ray runs
// along z.
// Rects are intersected in their own plane, so turned, mirrored and scaled rects convert exactly.
class RectTransformUtility {
public:
    struct Ray {
        Vector3 origin;
        Vector3 direction;
    };

    // The camera's viewport on the screen in pixels (the whole screen without a camera).
    static Rect PixelRectOf(const Camera* camera);
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

    // False when the ray misses the rect's plane (edge-on, behind the camera or a flattened rect).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Lower and left edges belong to the rect, upper and right edges do not.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
};

}  // namespace engine
