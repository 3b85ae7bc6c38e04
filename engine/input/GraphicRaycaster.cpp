#include "engine/input/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// The canvas whose sorting order applies to graphics drawn by `canvas`.
const Canvas& SortingCanvas(const Canvas& canvas) {
    const Canvas* current = &canvas;
    while (!current->overrideSorting() && !current->isRootCanvas()) {
        const Transform* parent = current->transform().parent();
        const Canvas* above = parent ? parent->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
        if (!above) break;
        current = above;
    }
    return *current;
}

bool IsHittable(Graphic& graphic) {
    if (!graphic.isActiveAndEnabled() || !graphic.raycastTarget()) return false;
    const Canvas* canvas = graphic.canvas();
    return canvas && canvas->isActiveAndEnabled() && CanvasGroup::EffectiveBlocksRaycasts(graphic.gameObject());
}

}  // namespace

Camera* GraphicRaycaster::EventCameraOf(Canvas& canvas) {
    Canvas& root = canvas.rootCanvas();
    if (root.renderMode() != Canvas::RenderMode::WorldSpace) return canvas.eventCamera();
    return root.worldCamera() ? root.worldCamera() : Camera::main();
}

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return;
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Graphic* graphic : runtime->FindObjectsOfType<Graphic>()) {
        ++depth;
        if (!IsHittable(*graphic)) continue;
        Canvas* canvas = graphic->canvas();
        Camera* camera = EventCameraOf(*canvas);
        RectTransform& rect = graphic->rectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, camera)) continue;
        if (!RectMask2D::IsVisibleAt(graphic->gameObject(), screenPoint, camera)) continue;
        Vector3 world{0, 0, 0};
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) continue;

        RaycastResult hit;
        hit.gameObject = &graphic->gameObject();
        hit.module = this;
        hit.camera = camera;
        hit.worldPosition = world;
        hit.screenPosition = screenPoint;
        hit.distance = camera ? glm::dot(world - camera->transform().position(), camera->transform().forward()) : 0;
        hit.sortingOrder = SortingCanvas(*canvas).sortingOrder();
        hit.depth = depth;
        hits.push_back(hit);
    }
    // Depths are unique, so the order is total.
    std::sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    results.insert(results.end(), hits.begin(), hits.end());
}

}  // namespace engine
