/*
 * Keeps the component types in one process-wide registry with two indexes, by name and by C++
 * class. Access goes through Storage, whose first call also registers the engine's own types. Add
 * keeps the two indexes in step when a name is registered again.
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/content/EngineComponentSettings.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// byName owns the types and byType only points into them, so a type has to leave byType before
// byName drops it.
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

Registry& Storage() {
    static Registry registry;
    static bool engineTypesRegistered = false;
    if (!engineTypesRegistered) {
        engineTypesRegistered = true;  // set first: registering looks the registry up again
        RegisterEngineComponentSettings();
    }
    return registry;
}

}  // namespace

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    Registry& registry = Storage();
    // Taken before `type` is moved from below; the object itself stays where it is on the heap, so
    // the reference remains good.
    ComponentType& added = *type;
    if (auto it = registry.byName.find(added.name()); it != registry.byName.end()) {
        if (it->second->type() != added.type())
            Log::Warning("component type name \"" + added.name() + "\" is registered again, for another class");
        // Drops the class entry only if it points to the type being replaced. With one class
        // registered as "A" and then "B", replacing "A" leaves the entry for "B" alone.
        if (auto typed = registry.byType.find(it->second->type());
            typed != registry.byType.end() && typed->second == it->second.get())
            registry.byType.erase(typed);
        registry.byName.erase(it);
    }
    registry.byType[added.type()] = &added;
    registry.byName.emplace(added.name(), std::move(type));
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Registry& registry = Storage();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    Registry& registry = Storage();
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindFor(const Component& component) { return Find(typeid(component)); }

void ComponentRegistry::RemapReferences(Component& component, const ReferenceMap& map) {
    if (const ComponentType* type = FindFor(component)) type->RemapReferences(component, map);
}

}  // namespace engine
