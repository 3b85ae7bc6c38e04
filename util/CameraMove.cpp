/*
 * Zooms, resets and shakes the main camera, which is looked up anew for each move. The size to
 * return to is captured once, by Start or by the first move that finds a camera, and
 * RestoreLocation relies on it.
 */
#include "util/CameraMove.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

void CameraMove::Start() {
    if (engine::Camera* camera = engine::Camera::main()) ReadDefaultSize(*camera);
}

void CameraMove::ReadDefaultSize(const engine::Camera& camera) {
    // Only the first reading counts; a later one could store a zoomed size as the default.
    if (sizeRead_) return;
    cameraSize = camera.orthographicSize();
    sizeRead_ = true;
}

engine::Camera* CameraMove::MainCamera(const char* move) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error(std::string("CameraMove.") + move + ": there is no main camera");
        return nullptr;
    }
    // Must come before the caller changes the size.
    ReadDefaultSize(*camera);
    return camera;
}

void CameraMove::RestoreLocation() {
    engine::Camera* camera = MainCamera("RestoreLocation");
    if (!camera) return;
    camera->SetOrthographicSize(cameraSize);
    camera->transform().SetPosition(kHome);
}

void CameraMove::ChangePos(float size, engine::Vector3 vector3) {
    engine::Camera* camera = MainCamera("ChangePos");
    if (!camera) return;
    // Both tweens start together and last equally long, so zoom and travel end together.
    engine::Tweens::OrthoSize(*camera, size, kMoveSeconds);
    engine::Tweens::LocalMove(camera->transform(), vector3, kMoveSeconds);
}

engine::Routine CameraMove::Shake(float fd, float time) {
    float elapsed = 0;
    // The first frame is always waited for, so even a shake of no time lasts one frame.
    do {
        // With time 0.05 and frames of 0.02 s, offsets are set at 0, 0.02 and 0.04, and the loop
        // ends at 0.06. The camera is fetched each frame because it may go away between frames,
        // and each offset starts from kHome, so they don't add up.
        if (elapsed < time)
            if (engine::Camera* camera = engine::Camera::main())
                camera->transform().SetPosition(kHome + engine::Random::insideUnitSphere() * fd);
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    } while (elapsed < time);
}
