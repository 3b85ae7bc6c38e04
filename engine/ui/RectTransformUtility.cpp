#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kParallelEpsilon = 1e-6f;

// The rect's plane axes: the images of its local x and y axes, and the unit normal.
struct Plane {
    Vector3 origin;
    Vector3 axisX;
    Vector3 axisY;
    Vector3 normal;
};

bool PlaneOf(const RectTransform& rect, Plane& plane) {
    const Matrix4& m = rect.localToWorldMatrix();
    plane.origin = Vector3(m[3]);
    plane.axisX = Vector3(m[0]);
    plane.axisY = Vector3(m[1]);
    const Vector3 normal = glm::cross(plane.axisX, plane.axisY);
    const float length = glm::length(normal);
    // Relative to the axes' lengths, so that small scales (the canvas is 0.01) still count.
    const float scale = glm::length(plane.axisX) * glm::length(plane.axisY);
    if (!(scale > 0) || !(length > kParallelEpsilon * scale)) return false;
    plane.normal = normal / length;
    return true;
}

}  // namespace

Rect RectTransformUtility::PixelRectOf(const Camera* camera) {
    if (camera) return camera->pixelRect();
    const ScreenSize screen = Runtime::Current().platform().screenSize();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

RectTransformUtility::Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (!camera) return {{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
    return {camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}), camera->transform().forward()};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return Vector2(worldPoint);
    return Vector2(camera->WorldToScreenPoint(worldPoint));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    Plane plane;
    if (!PlaneOf(rect, plane)) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const float facing = glm::dot(ray.direction, plane.normal);
    if (std::abs(facing) < kParallelEpsilon) return false;
    const float distance = glm::dot(plane.origin - ray.origin, plane.normal) / facing;
    // Without a camera the ray is a line through the overlay: every plane along it counts.
    if (camera && distance < 0) return false;
    worldPoint = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Plane plane;
    PlaneOf(rect, plane);
    // Solving in the plane's own basis ignores the local z scale, which may be zero for flat UI.
    const glm::mat3 basis(plane.axisX, plane.axisY, plane.normal);
    const Vector3 local = glm::inverse(basis) * (world - plane.origin);
    localPoint = Vector2(local);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine
