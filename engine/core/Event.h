#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/ObjectRegistry.h"

namespace engine {

using ListenerId = uint64_t;

// A multicast event. Listeners run in the order they were added. While the event runs, a listener
// added is first called on the next raise, and a listener removed is not called again, not even
// later in the same raise. Every listener is bound to an owner, the object whose state it touches
// (usually the component that adds it), and is dropped once the owner is destroyed, so a handler
// capturing `this` never runs on a freed component. Copying an event copies no listeners: a cloned
// object starts with empty events.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // The listener lives only as long as `owner`.
    ListenerId AddListener(const Object& owner, Handler handler) { return Add(std::move(handler), owner.id(), true); }

    // A listener that belongs to no object: for the engine's own listeners that outlive every
    // object (a backend, a test harness). Game code always names an owner.
    ListenerId AddListenerUnowned(Handler handler) { return Add(std::move(handler), ObjectId{}, false); }

    bool RemoveListener(ListenerId id) {
        for (Listener& l : listeners_)
            if (l.id == id && !l.removed) {
                MarkRemoved(l);
                CompactIfIdle();
                return true;
            }
        return false;
    }

    void RemoveAllListeners() {
        for (Listener& l : listeners_)
            if (!l.removed) MarkRemoved(l);
        CompactIfIdle();
    }

    size_t listenerCount() const {
        size_t n = 0;
        for (const Listener& l : listeners_) n += !l.removed && (!l.owned || ObjectRegistry::IsAlive(l.owner));
        return n;
    }

    void Invoke(Args... args) {
        const size_t count = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            // A deque keeps this reference valid while the handler adds listeners, and removed
            // handlers stay alive until the outermost raise ends.
            Listener& l = listeners_[i];
            if (l.removed) continue;
            if (l.owned && !ObjectRegistry::IsAlive(l.owner)) {
                MarkRemoved(l);
                continue;
            }
            l.handler(args...);
        }
        --depth_;
        CompactIfIdle();
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Listener {
        ListenerId id;
        Handler handler;
        ObjectId owner;
        bool owned;
        bool removed;
    };

    void MarkRemoved(Listener& l) {
        l.removed = true;
        ++holes_;
    }

    ListenerId Add(Handler handler, ObjectId owner, bool owned) {
        if (!handler) return 0;
        const ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(handler), owner, owned, false});
        return id;
    }

    void CompactIfIdle() {
        if (depth_ > 0 || holes_ == 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
        holes_ = 0;
    }

    std::deque<Listener> listeners_;
    ListenerId lastId_ = 0;
    size_t holes_ = 0;
    int depth_ = 0;
};

}  // namespace engine
