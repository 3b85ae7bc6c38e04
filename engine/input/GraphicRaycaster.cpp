#include "engine/input/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

bool IsHittable(Graphic& graphic, const Canvas* canvas) {
    if (!graphic.isActiveAndEnabled() || !graphic.raycastTarget()) return false;
    return canvas && canvas->isActiveAndEnabled() && CanvasGroup::EffectiveBlocksRaycasts(graphic.gameObject());
}

// The pointer's line through one of the cameras a canvas can be seen through.
struct PointerRay {
    Vector3 origin;
    Vector3 direction;
};

// Every camera that can see a canvas (the enabled ones, and none for an overlay).
std::vector<PointerRay> PointerRays(const Vector2& screenPoint) {
    std::vector<const Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    cameras.push_back(nullptr);
    std::vector<PointerRay> rays;
    for (const Camera* camera : cameras) {
        const RectTransformUtility::Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
        rays.push_back({ray.origin, glm::normalize(ray.direction)});
    }
    return rays;
}

// Whether the line crosses the box (slab by slab), with a little slack for rounding.
bool LineMeetsBox(const PointerRay& ray, const RectTransform::WorldBox& box) {
    float nearest = -std::numeric_limits<float>::infinity();
    float farthest = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float slack = 1e-4f * std::max(box.max[axis] - box.min[axis], 1e-3f);
        const float low = box.min[axis] - slack, high = box.max[axis] + slack;
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::abs(d) < 1e-7f) {
            if (o < low || o > high) return false;
            continue;
        }
        float t1 = (low - o) / d, t2 = (high - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        nearest = std::max(nearest, t1);
        farthest = std::min(farthest, t2);
        if (nearest > farthest) return false;
    }
    return true;
}

// A cheap test that never says no to a rect the exact test would hit: whether one of the lines
// passes through the box around the rect's world corners.
bool MayContain(const RectTransform& rect, const std::vector<PointerRay>& rays) {
    const RectTransform::WorldBox& box = rect.worldBounds();
    for (const PointerRay& ray : rays)
        if (LineMeetsBox(ray, box)) return true;
    return false;
}

// The rank of a scene in drawing order: scenes as they were loaded, the persistent objects last.
int SceneRank(const Scene& scene, const std::vector<Scene>& loaded, const Runtime& runtime) {
    if (scene == runtime.persistentScene()) return static_cast<int>(loaded.size());
    int rank = static_cast<int>(loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i] == scene) rank = static_cast<int>(i);
    return rank;
}

// The scene's rank, then sibling indices from the root down to the object: lexicographic order is
// drawing order (a parent before its children, an earlier sibling before a later one).
std::vector<int> DrawPath(const GameObject& object, int sceneRank) {
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    path.push_back(sceneRank);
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
    const std::vector<Scene> loaded = runtime->loadedScenes();
    struct Hit {
        RaycastResult result;
        std::vector<int> drawPath;
    };
    std::vector<Hit> hits;
    for (Graphic* graphic : Graphic::activeGraphics()) {
        if (!graphic->raycastTarget()) continue;
        RectTransform& rect = graphic->rectTransform();
        if (!MayContain(rect, rays)) continue;
        Canvas* canvas = graphic->canvas();
        if (!IsHittable(*graphic, canvas)) continue;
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
        hit.sortingOrder = canvas->sortingCanvas().sortingOrder();
        hits.push_back({hit,
                        DrawPath(graphic->gameObject(), SceneRank(graphic->gameObject().scene(), loaded, *runtime))});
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
