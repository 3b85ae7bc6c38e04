#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// A scene object that takes taps, as every clickable in a room does.
class Clickable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { ++presses; }
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {}
    int presses = 0;
};

// The game's camera, a canvas of 500 small images and 500 scene colliders on a 25 x 20 grid
// covering the screen, each image over a collider.
class RoomWithUi {
public:
    explicit RoomWithUi(HeadlessRuntime& rt) : input(rt) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<Camera>().SetOrthographicSize(9.6f);
        cameraObject.transform().SetPosition({0, 0, -10});
        GameObject& canvasObject = GameObject::Create("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvas.SetWorldCamera(cameraObject.GetComponent<Camera>());
        for (int i = 0; i < 500; ++i) {
            float x = -480 + 40.0f * (i % 25);
            float y = -900 + 90.0f * static_cast<float>(i / 25);
            RectTransform& rect = UI::CreateRect("ui" + std::to_string(i), &canvas.rectTransform());
            rect.SetSizeDelta({30, 30});
            rect.SetAnchoredPosition({x, y});
            rect.gameObject().AddComponent<Image>();
            GameObject& thing = GameObject::Create("thing" + std::to_string(i));
            thing.transform().SetPosition({x / 100 + 0.2f, y / 100, 0});
            thing.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.3f});
            thing.AddComponent<Clickable>();
        }
        rt.Step();
    }

    HeadlessInput input;
};

// Screen points alternating between a UI image, a collider beside it and empty space.
const Vector2 kPoints[] = {{540 + 0, 960 + 0}, {540 + 20, 960}, {540 + 20, 960 + 45}};

// One frame in which the pointer moves (hover tracking against both raycasters).
void RaycastPointerMoveFrame(benchmark::State& state) {
    HeadlessRuntime rt;
    RoomWithUi room(rt);
    room.input.Press(kPoints[0]);
    size_t i = 0;
    for (auto _ : state) room.input.Move(kPoints[++i % 3]);
    room.input.Release(kPoints[0]);
}

// One frame with a press or a release: down, up and click dispatch on top of the raycast.
void RaycastPointerPressFrame(benchmark::State& state) {
    HeadlessRuntime rt;
    RoomWithUi room(rt);
    bool down = false;
    for (auto _ : state) {
        if (down)
            room.input.Release(kPoints[1]);
        else
            room.input.Press(kPoints[1]);
        down = !down;
    }
}

// The physics part alone: picking up the transforms and the colliders under a world point.
void RaycastCollidersAtAPoint(benchmark::State& state) {
    HeadlessRuntime rt;
    RoomWithUi room(rt);
    PhysicsWorld2D& world = PhysicsWorld2D::Current();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world.OverlapPointAll({0.2f * static_cast<float>(++i % 3), 0}));
}

// The raycast alone, UI and colliders, at one screen point.
void RaycastAllAtAPoint(benchmark::State& state) {
    HeadlessRuntime rt;
    RoomWithUi room(rt);
    EventSystem& events = EventSystem::current();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll(kPoints[++i % 3]));
}

}  // namespace

BENCHMARK(RaycastPointerMoveFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastPointerPressFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastAllAtAPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastCollidersAtAPoint)->Unit(benchmark::kMicrosecond);
