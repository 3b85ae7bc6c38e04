/*
 * Plays gestures by queuing InputEvents and then running frames through stepFrame_, so one stage
 * of a gesture is taken in before the next is queued. World and object variants first turn their
 * targets into screen points, then use the same Tap and Drag as plain pixels, and Drag is a
 * two-point DragPath. A gesture returns only after its frames have run. Press leaves the finger
 * down until Release is called with the same finger id.
 */
#include "engine/headless/HeadlessInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/InputEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void HeadlessInput::Press(const Vector2& screenPoint, int fingerId) {
    InputEvents::PointerDown(fingerId, screenPoint);
    Frame();
}

void HeadlessInput::Move(const Vector2& screenPoint, int fingerId) {
    InputEvents::PointerMove(fingerId, screenPoint);
    Frame();
}

void HeadlessInput::Release(const Vector2& screenPoint, int fingerId) {
    InputEvents::PointerUp(fingerId, screenPoint);
    Frame();
}

void HeadlessInput::Tap(const Vector2& screenPoint, int fingerId) {
    Press(screenPoint, fingerId);
    Release(screenPoint, fingerId);
}

void HeadlessInput::Advance(double seconds) {
    // As HeadlessRuntime::Advance: a remainder below a microsecond is rounding, not a frame.
    while (seconds > 1e-6) {
        // With 0.02 s frames, 0.05 s runs as 0.02, 0.02 and 0.01.
        const double dt = seconds < frameTime_ ? seconds : frameTime_;
        stepFrame_(dt);
        seconds -= dt;
    }
}

void HeadlessInput::Drag(const Vector2& from, const Vector2& to, double seconds, int steps, int fingerId) {
    DragPath({from, to}, seconds, steps, fingerId);
}

namespace {

// The point `distance` along the path (its end beyond it).
Vector2 PointAlong(const std::vector<Vector2>& path, float distance) {
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = glm::distance(path[i - 1], path[i]);
        // On the path (0, 0), (10, 0), (10, 10) a distance of 15 uses up 10 on the first leg and
        // lands halfway along the second, at (10, 5). The length test keeps repeated points from
        // dividing by zero.
        if (distance <= length && length > 0) return glm::mix(path[i - 1], path[i], distance / length);
        distance -= length;
    }
    return path.back();
}

}  // namespace

void HeadlessInput::DragPath(const std::vector<Vector2>& path, double seconds, int steps, int fingerId) {
    // Checked before the press, so a bad path leaves no finger down.
    if (path.size() < 2) throw std::invalid_argument("a drag path needs two points or more");
    steps = std::max(steps, 1);
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
    // A step never lasts less than a frame, so a drag may outlast `seconds`: 0.25 s in 10 steps
    // with 0.05 s frames spends 0.5 s moving.
    const double stepTime = std::max(seconds / steps, frameTime_);
    Press(path.front(), fingerId);
    for (int i = 1; i < steps; ++i) {
        InputEvents::PointerMove(fingerId, PointAlong(path, total * static_cast<float>(i) / steps));
        Advance(stepTime);
    }
    // The last step uses the end point itself, free of rounding; with the loop's steps - 1 moves
    // it makes `steps` in all.
    InputEvents::PointerMove(fingerId, path.back());
    Advance(stepTime);
    Release(path.back(), fingerId);
}

void HeadlessInput::Pinch(const Vector2& centre, float startDistance, float endDistance, double seconds, int steps) {
    steps = std::max(steps, 1);
    const double stepTime = std::max(seconds / steps, frameTime_);
    auto place = [&](float distance, int finger) {
        // Each finger sits half the distance from the centre: for centre (100, 50) and distance
        // 40, finger 0 is at (80, 50) and finger 1 at (120, 50).
        return centre + Vector2(finger == 0 ? -distance : distance, 0) / 2.0f;
    };
    InputEvents::PointerDown(0, place(startDistance, 0));
    InputEvents::PointerDown(1, place(startDistance, 1));
    // Both touches are queued before this frame, so they start together.
    Frame();
    for (int i = 1; i <= steps; ++i) {
        const float distance = glm::mix(startDistance, endDistance, static_cast<float>(i) / steps);
        InputEvents::PointerMove(0, place(distance, 0));
        InputEvents::PointerMove(1, place(distance, 1));
        Advance(stepTime);
    }
    InputEvents::PointerUp(0, place(endDistance, 0));
    InputEvents::PointerUp(1, place(endDistance, 1));
    Frame();
}

void HeadlessInput::KeyPress(Key key) { KeyPress({key}); }

void HeadlessInput::KeyPress(std::initializer_list<Key> keys) {
    for (Key key : keys) InputEvents::KeyDown(key);
    Frame();
    for (Key key : keys) InputEvents::KeyUp(key);
    Frame();
}

void HeadlessInput::Type(std::string_view utf8) {
    InputEvents::TextInput(std::string(utf8));
    Frame();
}

void HeadlessInput::TapWorld(const Vector3& worldPoint) { Tap(WorldToScreen(worldPoint)); }

void HeadlessInput::DragWorld(const Vector3& from, const Vector3& to, double seconds, int steps) {
    Drag(WorldToScreen(from), WorldToScreen(to), seconds, steps);
}

void HeadlessInput::TapObject(std::string_view nameOrPath) { Tap(ScreenPointOf(nameOrPath)); }

void HeadlessInput::DragObject(std::string_view fromObject, std::string_view toObject, double seconds, int steps) {
    // Both points are fixed before the press: a missing object throws with nothing queued, and a
    // target that moves during the drag is not followed.
    Drag(ScreenPointOf(fromObject), ScreenPointOf(toObject), seconds, steps);
}

Vector2 HeadlessInput::WorldToScreen(const Vector3& worldPoint) {
    const Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("no main camera to see the world point through");
    return Vector2(camera->WorldToScreenPoint(worldPoint));
}

Vector2 HeadlessInput::ScreenPointOf(std::string_view nameOrPath) {
    GameObject* object = GameObject::Find(nameOrPath);
    if (!object) throw std::runtime_error("no active object named '" + std::string(nameOrPath) + "'");
    return ScreenPointOf(*object);
}

Vector2 HeadlessInput::ScreenPointOf(const GameObject& object) {
    if (auto* rect = dynamic_cast<const RectTransform*>(&object.transform())) {
        if (Canvas* canvas = object.GetComponentInParent<Canvas>(true)) {
            const Vector3 centre = rect->TransformPoint(Vector3(rect->rect().center(), 0));
            // The camera comes from the canvas, so this path skips WorldToScreen and its demand
            // for a main camera.
            return RectTransformUtility::WorldToScreenPoint(GraphicRaycaster::EventCameraOf(*canvas), centre);
        }
        return WorldToScreen(rect->TransformPoint(Vector3(rect->rect().center(), 0)));
    }
    return WorldToScreen(object.transform().position());
}

}  // namespace engine
