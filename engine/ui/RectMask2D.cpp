/*
 * Tests a screen point against the enabled masks on an object and its ancestors, stopping at the
 * first that excludes it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsVisibleAt(const GameObject& object, const Vector2& screenPoint, const Camera* camera) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* rect = t->asRectTransform();
        // Only this level is skipped; masks above a plain transform still count.
        if (!rect) continue;
        for (const RectMask2D* mask : t->gameObject().GetComponents<RectMask2D>())
            if (mask->enabled() && !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera))
                return false;
    }
    return true;
}

}  // namespace engine
