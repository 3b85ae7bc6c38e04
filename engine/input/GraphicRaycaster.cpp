#include "engine/input/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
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

// The pointer's ray through one of the cameras a canvas can be seen through, with two directions
// across it.
struct PointerRay {
    Vector3 origin;
    Vector3 across1;
    Vector3 across2;
};

// Every camera that can see a canvas (the enabled ones, and none for an overlay).
std::vector<PointerRay> PointerRays(const Vector2& screenPoint) {
    std::vector<const Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    cameras.push_back(nullptr);
    std::vector<PointerRay> rays;
    for (const Camera* camera : cameras) {
        const RectTransformUtility::Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
        Vector3 d = glm::normalize(ray.direction);
        Vector3 helper = std::abs(d.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 across1 = glm::normalize(glm::cross(d, helper));
        rays.push_back({ray.origin, across1, glm::cross(d, across1)});
    }
    return rays;
}

// A cheap test that never says no to a rect the exact test would hit: whether one of the rays
// passes within the box around the rect's corners, seen along the ray.
bool MayContain(const RectTransform& rect, const std::vector<PointerRay>& rays) {
    const Rect local = rect.rect();
    const Matrix4& m = rect.localToWorldMatrix();
    const Vector3 origin(m[3]);
    const Vector3 axisX(m[0]);
    const Vector3 axisY(m[1]);
    // The range of dot(corner - ray origin, across) over the rect, axis by axis.
    auto range = [&](const PointerRay& ray, const Vector3& across, float& low, float& high) {
        const float base = glm::dot(origin - ray.origin, across);
        const float x0 = local.xMin() * glm::dot(axisX, across), x1 = local.xMax() * glm::dot(axisX, across);
        const float y0 = local.yMin() * glm::dot(axisY, across), y1 = local.yMax() * glm::dot(axisY, across);
        low = base + std::min(x0, x1) + std::min(y0, y1);
        high = base + std::max(x0, x1) + std::max(y0, y1);
    };
    for (const PointerRay& ray : rays) {
        float low1, high1, low2, high2;
        range(ray, ray.across1, low1, high1);
        range(ray, ray.across2, low2, high2);
        const float slack = 1e-4f * std::max({high1 - low1, high2 - low2, 1e-3f});
        if (low1 <= slack && high1 >= -slack && low2 <= slack && high2 >= -slack) return true;
    }
    return false;
}

// Sibling indices from the scene down to the object: lexicographic order is drawing order (a
// parent before its children, an earlier sibling before a later one, scenes as they were loaded
// with the persistent objects last).
std::vector<int> DrawPath(const GameObject& object, const Runtime& runtime) {
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    const Scene scene = object.scene();
    const std::vector<Scene> scenes = runtime.loadedScenes();
    int rank = static_cast<int>(scenes.size());
    if (!(scene == runtime.persistentScene()))
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == scene) rank = static_cast<int>(i);
    path.push_back(rank);
    std::reverse(path.begin(), path.end());
    return path;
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
    const std::vector<PointerRay> rays = PointerRays(screenPoint);
    struct Hit {
        RaycastResult result;
        std::vector<int> drawPath;
    };
    std::vector<Hit> hits;
    for (Graphic* graphic : Graphic::activeGraphics()) {
        if (!graphic->raycastTarget()) continue;
        RectTransform& rect = graphic->rectTransform();
        if (!MayContain(rect, rays)) continue;
        if (!IsHittable(*graphic)) continue;
        Canvas* canvas = graphic->canvas();
        Camera* camera = EventCameraOf(*canvas);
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
        hits.push_back({hit, DrawPath(graphic->gameObject(), *runtime)});
    }
    // Depth: the place in drawing order among the hits. Paths of distinct objects differ, so the
    // order is total.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.drawPath < b.drawPath; });
    for (size_t i = 0; i < hits.size(); ++i) hits[i].result.depth = static_cast<int>(i) + 1;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        return a.result.depth > b.result.depth;
    });
    for (const Hit& hit : hits) results.push_back(hit.result);
}

}  // namespace engine
