#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "util/EventTriggerConstom.h"

namespace Common {

// Turns the pointer and drag callbacks of one scene object into events that any code can
// subscribe to, with a registry so that code can fetch or attach the listener of an object.
class EventListener : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IDropHandler,
                      public engine::IUpdateSelectedHandler {
public:
    using PointerEvent = EventTriggerConstom<engine::PointerEventData&>;

    PointerEvent OnClickEvent;
    PointerEvent OnDownEvent;
    PointerEvent OnUpEvent;
    PointerEvent OnEnterEvent;
    PointerEvent OnExitEvent;
    PointerEvent OnInitDragEvent;
    PointerEvent OnBeginDragEvent;
    PointerEvent OnDragEvent;
    PointerEvent OnEndDragEvent;
    PointerEvent OnDropEvent;
    PointerEvent OnUpdateSeletedEvent;

    // The object's listener: the registered one, else its component (added when missing), which
    // is then registered.
    static EventListener& AddListener(engine::GameObject& obj);
    // Removes the object's listener (registered or not) and destroys it; false when it has none.
    static bool RemoveListener(engine::GameObject& obj);
    // Empties the registry; the components stay on their objects.
    static void CleanAllListener();

    void OnPointerClick(engine::PointerEventData& eventData) override { OnClickEvent.Invoke(eventData); }
    void OnPointerDown(engine::PointerEventData& eventData) override { OnDownEvent.Invoke(eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override { OnUpEvent.Invoke(eventData); }
    void OnPointerEnter(engine::PointerEventData& eventData) override { OnEnterEvent.Invoke(eventData); }
    void OnPointerExit(engine::PointerEventData& eventData) override { OnExitEvent.Invoke(eventData); }
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override { OnInitDragEvent.Invoke(eventData); }
    void OnBeginDrag(engine::PointerEventData& eventData) override { OnBeginDragEvent.Invoke(eventData); }
    void OnDrag(engine::PointerEventData& eventData) override { OnDragEvent.Invoke(eventData); }
    void OnEndDrag(engine::PointerEventData& eventData) override { OnEndDragEvent.Invoke(eventData); }
    void OnDrop(engine::PointerEventData& eventData) override { OnDropEvent.Invoke(eventData); }
    void OnUpdateSelected(engine::PointerEventData& eventData) override { OnUpdateSeletedEvent.Invoke(eventData); }

private:
    // Keyed by the object's registry id, so a new object never meets the entry of a destroyed one.
    static std::map<engine::ObjectId, engine::Ref<EventListener>>& eventListenerDict();
};

}  // namespace Common
