/*
 * Keeps one table from method name to registered handlers, filled by Add and searched by the other
 * calls. Each entry pairs a type test with the call itself, so a component is matched at run time
 * without this code knowing its type.
 */
#include "engine/animation/AnimationEvents.h"

#include <map>

#include "engine/core/Component.h"

namespace engine {

namespace {

struct Method {
    std::function<bool(const Component&)> accepts;
    std::function<void(Component&, const AnimationEvent&)> call;
};

// A multimap lets several component types share a name. As a local static it exists by the first
// use, even when registration happens during static initialisation.
std::multimap<std::string, Method, std::less<>>& Methods() {
    static std::multimap<std::string, Method, std::less<>> methods;
    return methods;
}

}  // namespace

void AnimationEvents::Add(std::string name, std::function<bool(const Component&)> accepts,
                          std::function<void(Component&, const AnimationEvent&)> call) {
    Methods().emplace(std::move(name), Method{std::move(accepts), std::move(call)});
}

bool AnimationEvents::IsRegistered(std::string_view name) { return Methods().find(name) != Methods().end(); }

bool AnimationEvents::Handles(const Component& component, std::string_view name) {
    const auto [first, last] = Methods().equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second.accepts(component)) return true;
    return false;
}

bool AnimationEvents::Call(Component& component, const AnimationEvent& event) {
    bool called = false;
    const auto [first, last] = Methods().equal_range(event.functionName);
    for (auto it = first; it != last; ++it) {
        // The test must come first, because the registered call casts the component without
        // checking. Should a base and its derived type both register the name, both methods run.
        if (!it->second.accepts(component)) continue;
        it->second.call(component, event);
        called = true;
    }
    return called;
}

}  // namespace engine
