#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/input/Key.h"

namespace engine {

class GameObject;

// Scripted player input for the headless runtime. Every gesture queues real platform events
// (InputEvents) and runs frames of the simulated clock, so it takes the same path as a finger on
// a phone: the input state, then the event system. Gestures use finger 0 unless told otherwise;
// each frame lasts frameTime() seconds.
//
// Points are screen pixels ((0, 0) lower-left), world points (seen through the main camera), or a
// named object's centre: the active object found by name or path (GameObject::Find); its centre is
// its rect transform's rect centre, else its transform position, seen through its canvas's camera
// when it is on a canvas, else through the main camera. Missing objects or cameras throw
// std::runtime_error.
class HeadlessInput {
public:
    explicit HeadlessInput(HeadlessRuntime& runtime)
        : stepFrame_([&runtime](double deltaTime) { runtime.Step(deltaTime); }) {}
    // Gestures on another clock: `stepFrame` runs one frame of the given seconds (a runtime in a
    // window, paced for a person to watch).
    explicit HeadlessInput(std::function<void(double)> stepFrame) : stepFrame_(std::move(stepFrame)) {}

    double frameTime() const { return frameTime_; }
    void SetFrameTime(double seconds) { frameTime_ = seconds > 0 ? seconds : HeadlessRuntime::kDefaultFrameTime; }

    // One frame each.
    void Press(const Vector2& screenPoint, int fingerId = 0);
    void Move(const Vector2& screenPoint, int fingerId = 0);
    void Release(const Vector2& screenPoint, int fingerId = 0);
    // Press, then release in the next frame.
    void Tap(const Vector2& screenPoint, int fingerId = 0);
    // Press at `from`, `steps` moves along the straight line to `to` spread over `seconds` (at least
    // one frame each), then release at `to`.
    void Drag(const Vector2& from, const Vector2& to, double seconds = 0.25, int steps = 10, int fingerId = 0);
    // The same along a path of two or more points, the steps spaced evenly by distance. Throws
    // std::invalid_argument for fewer than two points.
    void DragPath(const std::vector<Vector2>& path, double seconds = 0.25, int steps = 10, int fingerId = 0);
    // Two fingers (0 and 1) on a horizontal line through `centre`, from `startDistance` pixels apart to
    // `endDistance`, in `steps` moves over `seconds`.
    void Pinch(const Vector2& centre, float startDistance, float endDistance, double seconds = 0.25, int steps = 10);
    // Key down in one frame, up in the next.
    void KeyPress(Key key);
    // The keys down together in one frame, up together in the next.
    void KeyPress(std::initializer_list<Key> keys);
    // Platform text input in one frame.
    void Type(std::string_view utf8);

    void TapWorld(const Vector3& worldPoint);
    void DragWorld(const Vector3& from, const Vector3& to, double seconds = 0.25, int steps = 10);
    void TapObject(std::string_view nameOrPath);
    void DragObject(std::string_view fromObject, std::string_view toObject, double seconds = 0.25, int steps = 10);

    static Vector2 WorldToScreen(const Vector3& worldPoint);
    static Vector2 ScreenPointOf(std::string_view nameOrPath);
    static Vector2 ScreenPointOf(const GameObject& object);

    // Frames of frameTime() until `seconds` have passed (the last one may be shorter).
    void Advance(double seconds);

private:
    void Frame() { stepFrame_(frameTime_); }

    std::function<void(double)> stepFrame_;
    double frameTime_ = HeadlessRuntime::kDefaultFrameTime;
};

}  // namespace engine
