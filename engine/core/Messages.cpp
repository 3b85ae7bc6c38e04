/*
 * Keeps one process-wide list of methods registered by name and runs them on the components of a
 * named object. Send checks in turn that the name is registered, that the object is found and that
 * some component accepts the method; each failure logs its own error and returns false before
 * anything is called. Only then do the collected receivers run, in the order they were gathered.
 */
#include "engine/core/Messages.h"

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

// The stored call casts without a check, so it may only run on a component that accepts has
// approved. The type serves just to recognise a repeated registration.
struct Entry {
    std::string method;
    std::type_index type;
    std::function<bool(const Component&)> accepts;
    std::function<void(Component&)> call;
};

// A function-local static is built on first use, so registering during static initialization works
// whatever the order of the source files.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The first registration of `method` that `component`'s type (or a base of it) made.
const Entry* EntryFor(const Component& component, std::string_view method) {
    for (const Entry& entry : Entries())
        if (entry.method == method && entry.accepts(component)) return &entry;
    return nullptr;
}

}  // namespace

void Messages::Add(std::string method, std::type_index type, std::function<bool(const Component&)> accepts,
                   std::function<void(Component&)> call) {
    // A replaced entry keeps its place in the list. Place matters because EntryFor takes the first
    // match: if a base type registered the name before a derived type, the derived component gets
    // the base's call.
    for (Entry& entry : Entries())
        if (entry.method == method && entry.type == type) {
            entry.accepts = std::move(accepts);
            entry.call = std::move(call);
            return;
        }
    Entries().push_back({std::move(method), type, std::move(accepts), std::move(call)});
}

bool Messages::IsRegistered(std::string_view method) {
    for (const Entry& entry : Entries())
        if (entry.method == method) return true;
    return false;
}

bool Messages::Send(std::string_view objectName, std::string_view method) {
    const std::string quoted = "\"" + std::string(method) + "\"";
    if (!IsRegistered(method)) {
        Log::Error("SendMessage " + quoted + " refused: no component type offers a method of that name");
        return false;
    }
    GameObject* object = GameObject::Find(objectName);
    if (!object) {
        Log::Error("SendMessage " + quoted + ": no active object named \"" + std::string(objectName) + "\"");
        return false;
    }
    // The components are collected first: a method may add or remove components of the object.
    std::vector<std::pair<Ref<Component>, const Entry*>> receivers;
    for (Component* component : object->GetComponents<Component>())
        if (const Entry* entry = EntryFor(*component, method)) receivers.emplace_back(component, entry);
    if (receivers.empty()) {
        Log::Error("SendMessage " + quoted + ": no component of \"" + std::string(objectName) + "\" takes it");
        return false;
    }
    // An earlier call may have destroyed a later receiver, so each handle is checked just before
    // use.
    for (const auto& [receiver, entry] : receivers)
        if (Component* component = receiver.get()) entry->call(*component);
    return true;
}

}  // namespace engine
