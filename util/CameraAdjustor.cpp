/*
 * Fits an orthographic camera to a screen by comparing the screen's aspect with the design's.
 * Awake passes the device size to SetMatch, which checks its input before touching the camera,
 * then sets both viewport and size in either branch, so a later call with another orientation
 * leaves nothing of the earlier fit.
 */
#include "util/CameraAdjustor.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "util/DeviceData.h"

void CameraAdjustor::Awake() { SetMatch(DeviceData::ScreenWidth(), DeviceData::ScreenHeight()); }

engine::Camera* CameraAdjustor::OwnCamera() {
    // Looked up again only while the reference is empty.
    if (!m_camera) m_camera = GetComponent<engine::Camera>();
    return m_camera.get();
}

void CameraAdjustor::SetMatch(int width, int height) {
    engine::Camera* camera = OwnCamera();
    if (!camera) {
        engine::Log::Error("CameraAdjustor on '" + gameObject().name() + "' has no camera to fit");
        return;
    }
    // Both sizes are divided by below, so zeros must stop here.
    if (width <= 0 || height <= 0 || designResolution.x <= 0 || designResolution.y <= 0) {
        engine::Log::Error("CameraAdjustor cannot fit a " + std::to_string(width) + " x " + std::to_string(height) +
                           " screen to a design of " + std::to_string(static_cast<int>(designResolution.x)) + " x " +
                           std::to_string(static_cast<int>(designResolution.y)));
        return;
    }
    const float screenAspect = static_cast<float>(width) / static_cast<float>(height);
    const float designAspect = designResolution.x / designResolution.y;
    if (width > height) {
        camera->SetOrthographicSize(kReferenceSize);
        // The strip's share of the screen width: 1920 x 1080 with a 1080 x 1920 design gives
        // 0.5625 / 1.778, about 0.316, and a left edge near 0.342.
        const float stripWidth = (1 / screenAspect) / (designResolution.y / designResolution.x);
        camera->SetRect({(1 - stripWidth) * 0.5f, 0, stripWidth, 1});
    } else {
        camera->SetRect({0, 0, 1, 1});
        // The size grows as the screen narrows, which keeps the visible width constant: 1080 x
        // 2400 gives 0.5625 / 0.45 * 7.4 = 9.25.
        camera->SetOrthographicSize(designAspect / screenAspect * kReferenceSize);
    }
    engine::Transform& transform = camera->transform();
    engine::Vector3 position = transform.localPosition();
    // Only the height is reset; x and depth stay as they were.
    position.y = 0;
    transform.SetLocalPosition(position);
}
