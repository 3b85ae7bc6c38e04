/*
 * Keeps the list of enabled cameras and converts points between screen pixels, viewport fractions
 * and world space. Screen and world conversions both pass through viewport space, so the pixel
 * rectangle and the visible size each enter in one step. Everything is computed on request from
 * the current screen size and transform; nothing is cached.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// numerator / denominator, or 0 when the denominator is 0 (a degenerate view).
float Ratio(float numerator, float denominator) { return denominator == 0 ? 0.0f : numerator / denominator; }

}  // namespace

namespace {

// Cameras register while active and enabled, so finding the main camera needs no scene search.
std::vector<Camera*>& EnabledCameras() {
    // Built on first use, so it does not depend on the order in which statics of different source
    // files are initialised.
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return EnabledCameras(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

// Erasing keeps the others in order, which main() relies on to choose the camera enabled first.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::main() {
    for (Camera* camera : EnabledCameras())
        if (!camera->isDestroying() && camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

Rect Camera::pixelRect() const {
    const ScreenSize screen = Runtime::Current().platform().screenSize();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // Edges are clamped rather than the size: x = -0.25 with width 1 on an 800 pixel screen runs
    // from 0 to 600.
    const float xMin = std::clamp(rect_.xMin(), 0.0f, 1.0f) * width;
    const float xMax = std::clamp(rect_.xMax(), 0.0f, 1.0f) * width;
    const float yMin = std::clamp(rect_.yMin(), 0.0f, 1.0f) * height;
    const float yMax = std::clamp(rect_.yMax(), 0.0f, 1.0f) * height;
    return {xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin)};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    const Vector2 centre = pixels.center();
    // Measured from the centre so that a zero size gives 0.5. With a viewport from 0 to 400, x =
    // 300 gives 0.5 + 100 / 400 = 0.75.
    return {0.5f + Ratio(screen.x - centre.x, pixels.width), 0.5f + Ratio(screen.y - centre.y, pixels.height),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Maps 0..1 to -1..1 and then to world units: 0.75 with a half width of 8 lies 4 units right
    // of the centre.
    const Vector3 inView((viewport.x - 0.5f) * 2 * halfWidth(), (viewport.y - 0.5f) * 2 * halfHeight(), viewport.z);
    return transform().position() + transform().rotation() * inView;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // Undoes ViewportToWorldPoint in reverse order: the position comes off first, then the
    // rotation.
    const Vector3 inView = glm::inverse(transform().rotation()) * (world - transform().position());
    return {0.5f + Ratio(inView.x, 2 * halfWidth()), 0.5f + Ratio(inView.y, 2 * halfHeight()), inView.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace engine
