#pragma once

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

// The story's moves of the main camera: a zoom to a point, the way back to the default view and a
// shake. The default view is the camera at (0, 0, -50) with the orthographic size it had when the
// mover first ran. The moves are tweens of the camera and die with it; with no main camera a move is
// reported and does nothing.
class CameraMove : public engine::Singleton<CameraMove> {
public:
    static constexpr engine::Vector3 kHome{0, 0, -50};
    static constexpr float kMoveSeconds = 1;

    float cameraSize = 0;

    void Start() override;

    // Back to the default size and place at once.
    void RestoreLocation();
    // Tweens the orthographic size to `size` and the local position to `vector3` over 1 s.
    void ChangePos(float size, engine::Vector3 vector3);
    // Shakes the main camera: every frame while less than `time` seconds have passed, it stands at
    // (0, 0, -50) plus a random offset inside a sphere of radius `fd`; the routine ends one frame
    // after the last shake (after one frame when `time` is 0) and leaves the last offset for the
    // caller to restore. Run it as a routine of the caller or `co_await` it inside one.
    static engine::Routine Shake(float fd, float time);

private:
    // The camera, having read the default size on first use.
    engine::Camera* MainCamera(const char* move);
    void ReadDefaultSize(const engine::Camera& camera);

    bool sizeRead_ = false;
};
