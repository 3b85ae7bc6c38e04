#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Fits the camera on its object to the screen when it wakes, for scenes laid out at
// `designResolution` (portrait) with the orthographic size 7.4: on a portrait (or square) screen the
// design width fills the screen and taller screens see more height; on a landscape screen the
// camera draws a centred portrait strip at size 7.4 with bars beside it.
class CameraAdjustor : public engine::Component {
public:
    static constexpr float kReferenceSize = 7.4f;

    // Whole pixels, width and height.
    engine::Vector2 designResolution{1080, 1920};

    void Awake() override;
    // Fits the camera to a screen of width x height pixels (DeviceData's size when it wakes). A
    // size that is not positive, or a missing camera, is reported and changes nothing.
    void SetMatch(int width, int height);

private:
    engine::Camera* OwnCamera();

    engine::Ref<engine::Camera> m_camera;
};
