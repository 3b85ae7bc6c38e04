#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/Camera.h"

namespace engine {

// What the event system knows about one pointer, handed to every handler. A handler may keep the
// reference: the event system keeps one data per pointer for the runtime's life, so it reads the
// pointer's latest event later (never freed memory). A copy keeps the event as it was. Object fields
// read as null once their objects are destroyed.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    // Movement since the last frame, in screen pixels.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};

    // The object that took the press (its down handler, or its click handler when none took the
    // down), and the object the pointer actually hit when it went down.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The press target of the previous press (for counting multiple clicks).
    Ref<GameObject> lastPress;
    // The object under the pointer, and it with its parents that received enter.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    // Game time of the last press.
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
