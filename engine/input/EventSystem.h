#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IRaycaster.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class InputState;

// Turns the pointers of the input state into pointer events, once a frame in the PointerEvents
// phase. One event system belongs to each runtime (an engine service, see InputServices); it starts
// with a GraphicRaycaster for the UI, and scene raycasters are added with AddRaycaster.
//
// Each pointer (the left mouse button and every finger; the right and middle buttons are not
// dispatched) keeps its own PointerEventData for the runtime's life: a handler may keep the reference
// it was given and read it later (the data of the pointer's latest event, never freed memory). A
// finger's data is taken up again by its next touch. A frame handles, per pointer in the order the
// pointers went down: the press, hover (exit / enter / move), the drag, then the release.
// - Down goes to the nearest down handler on the hit object or its parents; the press target is that
//   object, else the nearest click handler. InitializePotentialDrag goes to the nearest drag handler.
// - The drag starts (BeginDrag on that drag handler) once the pointer is more than dragThreshold
//   pixels from where it went down (immediately when a handler cleared useDragThreshold), and a
//   click is then no longer possible; if the press target is another object it gets its up at once.
//   Drag follows on every frame the pointer moves.
// - Up goes to the press target; click too when the pointer is released over the object whose
//   nearest click handler is the press target and no drag happened. Drop goes to the nearest drop
//   handler under the pointer before EndDrag reaches the dragged object.
// - Enter and exit follow the object under the pointer with its parents (each object entered or
//   left gets one call), during presses and drags too; fingers leave everything when lifted. Move
//   goes to the hovered objects whenever the pointer moves.
// Objects that are inactive or freed, and disabled components, get nothing. An object marked with
// Destroy stays live until the end-of-frame flush and gets the rest of the frame's events: a drop
// handler that takes the dragged item and destroys its slot still lets the slot end its drag. An
// exception thrown by a handler is logged and the dispatch goes on.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;
    // Two presses on the same object closer in time than this count as a double click.
    static constexpr double kMultiClickTime = 0.3;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current runtime.
    static EventSystem& current();

    // In screen pixels; negative values are refused with an error.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels);

    void AddRaycaster(std::unique_ptr<IRaycaster> raycaster);
    // False when the raycaster is not one of this event system's.
    bool RemoveRaycaster(const IRaycaster* raycaster);

    // Everything under the screen point, front to back.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    // Whether the primary pointer (else the mouse) was over an object at the last dispatch.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The data of a pointer as of the last dispatch, or null for a finger off the screen since the
    // last dispatch (or a pointer never seen).
    const PointerEventData* PointerData(int pointerId) const;

    // The object a press selected: the nearest IUpdateSelectedHandler of the pressed object, or null.
    // Changing it sends OnDeselect to the object selected before.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    // Runs one frame's dispatch (the runtime's PointerEvents phase calls it).
    void Process(const InputState& input);

private:
    void ProcessPointer(int pointerId, const InputState& input);
    void ProcessPress(PointerEventData& data);
    void ProcessHover(PointerEventData& data, GameObject* target);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled);
    void UpdateSelected();

    std::vector<std::unique_ptr<IRaycaster>> raycasters_;
    // Never erased (see above); a finger that left the screen is only marked off it.
    struct Pointer {
        PointerEventData data;
        bool onScreen = false;
    };
    PointerEventData& Track(int pointerId);

    std::map<int, Pointer> pointers_;
    float dragThreshold_ = kDefaultDragThreshold;
    Ref<GameObject> selected_;
    PointerEventData selectedData_;
    int primaryPointer_ = -1;
};

}  // namespace engine
