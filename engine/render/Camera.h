#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// An orthographic camera looking along +z. Screen points are pixels with (0, 0) at the lower-left
// corner of the screen; viewport points are 0..1 over the camera's viewport rect; the z of a screen
// or viewport point is the distance from the camera along its view direction. Conversions use the
// camera's world position and rotation (not its scale). A degenerate view (orthographic size 0 or
// an empty viewport) maps every point onto its centre instead of dividing by zero.
class Camera : public Component {
public:
    // The enabled camera on an active object tagged "MainCamera" (of several, the one enabled first),
    // or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

    bool orthographic() const { return true; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Normalised viewport rect on the screen: (0, 0, 1, 1) is the whole screen. The parts outside
    // the screen are cut off when it is turned into pixels.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float value) { farClipPlane_ = value; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

    // Width over height of the camera's viewport in screen pixels (1 for an empty viewport).
    float aspect() const;
    // The viewport in screen pixels, and its size rounded to whole pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Half the visible height and width in world units.
    float halfHeight() const { return orthographicSize_; }
    float halfWidth() const { return orthographicSize_ * aspect(); }

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

private:
    float orthographicSize_ = 5;
    Rect rect_{0, 0, 1, 1};
    int depth_ = 0;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    Color backgroundColor_ = Color::black();
};

}  // namespace engine
