#include "util/EventListener.h"

namespace Common {

namespace {

// The object's listener that is not on its way out (one removed this frame is still found until
// the end-of-frame flush frees it).
EventListener* StayingListenerOn(const engine::GameObject& obj) {
    for (EventListener* listener : obj.GetComponents<EventListener>())
        if (!listener->isDestroying()) return listener;
    return nullptr;
}

}  // namespace

std::map<engine::ObjectId, engine::Ref<EventListener>>& EventListener::eventListenerDict() {
    static std::map<engine::ObjectId, engine::Ref<EventListener>> registry;
    return registry;
}

EventListener& EventListener::AddListener(engine::GameObject& obj) {
    auto& registry = eventListenerDict();
    auto it = registry.find(obj.id());
    // An entry whose listener was destroyed some other way counts as none.
    if (it != registry.end() && engine::IsUsable(it->second)) return *it->second;
    EventListener& listener = obj.GetOrAddComponent<EventListener>();
    registry[obj.id()] = &listener;
    return listener;
}

bool EventListener::RemoveListener(engine::GameObject& obj) {
    auto& registry = eventListenerDict();
    if (auto it = registry.find(obj.id()); it != registry.end()) {
        engine::Ref<EventListener> listener = it->second;
        registry.erase(it);
        if (listener) engine::GameObject::Destroy(listener.get());
        return true;
    }
    if (EventListener* listener = StayingListenerOn(obj)) {
        engine::GameObject::Destroy(listener);
        return true;
    }
    return false;
}

void EventListener::CleanAllListener() { eventListenerDict().clear(); }

}  // namespace Common
