/*
 * Turns each frame's pointer contacts into handler calls on game objects. Process updates the
 * selected object first, then raycasts each contact and takes it through hover, press, drag and
 * release in that order. A press stores its press and drag targets in the pointer's
 * PointerEventData, and the later steps read them from there until the release clears them.
 * Targets are found by walking from the hit object up through its parents, and the calls go
 * through Execute, which checks again that the object and component are still live.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/InputServices.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace {

// Objects marked with Destroy count until they are freed at the end of the frame.
bool IsLive(const GameObject* object) { return object && object->activeInHierarchy(); }

bool IsLive(const Component& component) { return component.isActiveAndEnabled(); }

// A disabled handler does not count, so FindHandler goes on to the parent instead of stopping at
// an object where Execute would call nothing.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<Handler*>(component.get()) && IsLive(*component)) return true;
    return false;
}

// The nearest live object, from `start` up through its parents, with a live Handler on it.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (IsLive(&object) && HasHandler<Handler>(object)) return &object;
    }
    return nullptr;
}

// Calls `method` on every live Handler of a live object; false when there was none.
template <class Handler>
bool Execute(GameObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (!IsLive(object)) return false;
    // The targets are collected before the first call because a handler may add or remove
    // components, which would upset a loop over components() itself.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->components())
        if (dynamic_cast<Handler*>(component.get())) targets.push_back(component.get());
    bool called = false;
    for (const Ref<Component>& target : targets) {
        Component* component = target.get();
        // An earlier handler may have disabled, destroyed or deactivated the rest.
        if (!component || !IsLive(*component) || !IsLive(object)) continue;
        // Set before the call, so a handler that throws still counts as called.
        called = true;
        // The try sits inside the loop, so one throwing handler does not keep the event from the
        // others.
        try {
            (dynamic_cast<Handler*>(component)->*method)(data);
        } catch (const std::exception& e) {
            Log::Error("pointer event handler on '" + object->name() + "' threw: " + e.what());
        }
    }
    return called;
}

// Execute on the nearest object that handles the event; returns that object.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    GameObject* target = FindHandler<Handler>(start);
    if (target) Execute(target, data, method);
    return target;
}

// The target comes first and the root last; a null target gives an empty chain. Liveness is not
// checked here, since Execute does that for each object.
std::vector<Ref<GameObject>> ChainOf(GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    return chain;
}

// Order and length both count, so moving the same target under another parent also makes a
// different chain.
bool SameChain(const std::vector<Ref<GameObject>>& a, const std::vector<Ref<GameObject>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Ref<GameObject>& x, const Ref<GameObject>& y) { return x.id() == y.id(); });
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& object) {
    return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& o) { return o.id() == object.id(); });
}

}  // namespace

// The UI raycaster has priority 0, so a scene raycaster at 100 lands behind it whenever it is
// added.
EventSystem::EventSystem() { raycasters_.push_back(std::make_unique<GraphicRaycaster>()); }

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() { return InputServices::Current().events; }

void EventSystem::SetDragThreshold(float pixels) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative values.
    if (!(pixels >= 0)) {
        Log::Error("EventSystem: the drag threshold must be zero or more, not " + std::to_string(pixels));
        return;
    }
    dragThreshold_ = pixels;
}

void EventSystem::AddRaycaster(std::unique_ptr<IRaycaster> raycaster) {
    if (!raycaster) {
        Log::Error("EventSystem: cannot add a null raycaster");
        return;
    }
    // Stable by priority: equal priorities keep the order they were added in.
    auto at = std::upper_bound(raycasters_.begin(), raycasters_.end(), raycaster->priority(),
                               [](int priority, const auto& r) { return priority < r->priority(); });
    // With priorities 0 and 100 in the list, another 0 goes between them.
    raycasters_.insert(at, std::move(raycaster));
}

bool EventSystem::RemoveRaycaster(const IRaycaster* raycaster) {
    auto it = std::find_if(raycasters_.begin(), raycasters_.end(), [&](const auto& r) { return r.get() == raycaster; });
    if (it == raycasters_.end()) return false;
    // The list owns its raycasters, so this destroys the object and the caller's pointer must not
    // be used afterwards.
    raycasters_.erase(it);
    return true;
}

// Results are joined in raycaster order, not sorted again, so the first entry is the front hit of
// the lowest priority that hit anything.
std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<RaycastResult> results;
    for (const auto& raycaster : raycasters_) raycaster->Raycast(screenPoint, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(primaryPointer_); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && IsUsable(data->pointerCurrentRaycast.gameObject);
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() || !it->second.onScreen ? nullptr : &it->second.data;
}

PointerEventData& EventSystem::Track(int pointerId) {
    // Creates the entry on first use. A std::map keeps references to its elements valid while
    // others are added, which the references held by handlers depend on.
    Pointer& pointer = pointers_[pointerId];
    pointer.onScreen = true;
    pointer.data.pointerId = pointerId;
    return pointer.data;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected_.get();
    if (previous == object) return;
    // Changed before OnDeselect goes out, so a handler that reads the selection, or sets it again,
    // already works from the new one.
    selected_ = object;
    if (previous) Execute(previous, selectedData_, &IDeselectHandler::OnDeselect);
}

// ---------------------------------------------------------------- dispatch

void EventSystem::Process(const InputState& input) {
    // Runs ahead of the pointers, so an object selected by a press in this frame gets its first
    // OnUpdateSelected in the next one.
    UpdateSelected();
    const InputState::Contact* primary = input.primary();
    primaryPointer_ = primary ? primary->id : InputState::kMouseLeft;

    for (const InputState::Contact& contact : input.contacts())
        if (contact.id >= InputState::kMouseLeft) ProcessPointer(contact.id, input);

    // Without a left button contact the mouse only hovers: no press, drag or release step runs for
    // it here.
    if (!input.FindContact(InputState::kMouseLeft) && input.hasMouseHover()) {
        PointerEventData& data = Track(InputState::kMouseLeft);
        // Must come before the position is overwritten: a stored x of 100 and a new x of 130 give
        // a delta of 30.
        data.delta = input.mouseHoverPosition() - data.position;
        data.position = input.mouseHoverPosition();
        const std::vector<RaycastResult> hits = RaycastAll(data.position);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        ProcessHover(data, data.pointerCurrentRaycast.gameObject.get());
    }

    // Fingers lifted before this frame are off the screen; their data stays for kept references.
    for (auto& [id, pointer] : pointers_)
        if (id >= 0 && !input.FindContact(id)) pointer.onScreen = false;
}

// The contact must exist, as it is dereferenced unchecked; Process passes only ids taken from the
// contact list.
void EventSystem::ProcessPointer(int pointerId, const InputState& input) {
    const InputState::Contact& contact = *input.FindContact(pointerId);
    PointerEventData& data = Track(pointerId);
    data.button = PointerEventData::InputButton::Left;
    data.position = contact.position;
    data.delta = contact.delta;
    const std::vector<RaycastResult> hits = RaycastAll(data.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    ProcessHover(data, data.pointerCurrentRaycast.gameObject.get());
    // A contact may go down and up in the same frame; press, drag and release then all run in this
    // one call, so a quick tap still clicks.
    if (contact.wentDown) ProcessPress(data);
    ProcessDrag(data);
    if (contact.wentUp) {
        ProcessRelease(data, contact.phase == TouchPhase::Canceled);
        // A finger that leaves the screen leaves everything it was over; the mouse stays.
        if (pointerId >= 0) ProcessHover(data, nullptr);
    }
}

void EventSystem::ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.dragging = false;
    // Set again on every press, because a handler may have cleared it during the last one.
    data.useDragThreshold = true;
    // Takes the motion of this frame back out, so that it counts toward the drag threshold. At x
    // 112 with a delta of 12 the press lies at 100, and those 12 pixels already pass the default
    // threshold of 10.
    data.pressPosition = data.position - data.delta;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.camera;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    // Pressing something without such a handler gives null and so clears the selection. This
    // happens before OnPointerDown, which can therefore still select something else.
    GameObject* selectable = FindHandler<IUpdateSelectedHandler>(hit);
    if (selectable != selected_.get()) SetSelectedGameObject(selectable);
    // A copy, taken after the selection changed, so OnDeselect above still got the data stored
    // before this press.
    if (selectable) selectedData_ = data;

    GameObject* press = ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    const double now = Runtime::Current().time();
    // Each press is compared with the one before it: presses on one object at 1.0, 1.2 and 1.45
    // seconds count 1, 2 and 3, and the next at 2.0 starts again at 1.
    const bool again = press && press == data.lastPress.get() && now - data.clickTime < kMultiClickTime;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    // The press target and click count are written after OnPointerDown, so a down handler does not
    // see this press's values yet.
    data.pointerPress = press;
    data.rawPointerPress = hit;

    // Only an object with an IDragHandler can be dragged; the initialize event goes to that same
    // object and does not search its parents.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    if (data.pointerDrag)
        Execute(data.pointerDrag.get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessHover(PointerEventData& data, GameObject* target) {
    std::vector<Ref<GameObject>> chain = ChainOf(target);
    if (!SameChain(chain, data.hovered)) {
        // Kept as a copy because hovered is replaced before the calls, so handlers already see the
        // new chain. Moving from one button to its sibling exits the first and enters the second,
        // while their common parent, in both chains, gets neither.
        const std::vector<Ref<GameObject>> left = data.hovered;
        data.hovered = chain;
        data.pointerEnter = target;
        data.enterEventCamera = target ? data.pointerCurrentRaycast.camera : Ref<Camera>();
        for (const Ref<GameObject>& object : left)
            if (!Contains(chain, object)) Execute(object.get(), data, &IPointerExitHandler::OnPointerExit);
        for (const Ref<GameObject>& object : chain)
            if (!Contains(left, object)) Execute(object.get(), data, &IPointerEnterHandler::OnPointerEnter);
    }
    if (!data.IsPointerMoving()) return;
    for (const Ref<GameObject>& object : chain) Execute(object.get(), data, &IPointerMoveHandler::OnPointerMove);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving()) return;
    GameObject* drag = data.pointerDrag.get();
    if (!IsLive(drag)) return;
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // does not start a drag, while (6, 9) gives 117 and does.
        const bool beyond = glm::dot(moved, moved) > dragThreshold_ * dragThreshold_;
        if (data.useDragThreshold && !beyond) return;
        // The result is ignored: a drag handler without an IBeginDragHandler is dragged all the
        // same.
        Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        data.eligibleForClick = false;
        if (data.pointerPress && data.pointerPress.get() != drag) {
            Execute(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
            data.lastPress = data.pointerPress;
            // Cleared so that the release does not send this object a second OnPointerUp.
            data.pointerPress = nullptr;
        }
        // Read again because the handlers just called may have replaced or disabled the drag
        // target. The first drag frame then goes on to send OnDrag as well.
        drag = data.pointerDrag.get();
        if (!IsLive(drag)) return;
    }
    Execute(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(PointerEventData& data, bool canceled) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    GameObject* press = data.pointerPress.get();
    if (press) Execute(press, data, &IPointerUpHandler::OnPointerUp);
    // If a child handles down and only its parent handles click, the press target is the child but
    // the click handler found is the parent, so no click is sent.
    if (!canceled && press && data.eligibleForClick && press == FindHandler<IPointerClickHandler>(hit))
        Execute(press, data, &IPointerClickHandler::OnPointerClick);
    // A press that never became a drag gets neither drop nor end. A canceled drag skips the drop
    // but still ends, so the dragged object can clean up.
    if (data.dragging && IsLive(data.pointerDrag.get())) {
        if (!canceled) ExecuteHierarchy(hit, data, &IDropHandler::OnDrop);
        Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
    }
    if (data.pointerPress) data.lastPress = data.pointerPress;
    // Cleared only after the handlers have run, so that they can still read the press and drag
    // targets.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::UpdateSelected() {
    // An inactive object stays selected but gets no updates, since Execute skips it.
    if (!selected_) return;
    Execute(selected_.get(), selectedData_, &IUpdateSelectedHandler::OnUpdateSelected);
}

}  // namespace engine
