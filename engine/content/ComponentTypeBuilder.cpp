/*
 * Does the builder's work that needs no component class: copying a base's settings and marking one
 * as required.
 */
#include "engine/content/ComponentTypeBuilder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

void ComponentTypeBuilderBase::InheritFrom(std::type_index base, std::string_view baseName) {
    const ComponentType* registered = ComponentRegistry::Find(base);
    if (!registered) {
        Log::Error("component type \"" + type_.name() + "\" inherits the settings of " + std::string(baseName) +
                   ", which is not registered");
        return;
    }
    // Base settings replace those of the same name already added, so overrides must come after the
    // base.
    for (const SettingField& field : registered->fields()) type_.AddField(field);
}

void ComponentTypeBuilderBase::RequireLast() {
    // Inheriting does not set lastField_, so inherited settings cannot be marked this way.
    if (lastField_.empty()) {
        Log::Error("component type \"" + type_.name() + "\": Required() needs a setting before it");
        return;
    }
    type_.MarkRequired(lastField_);
}

}  // namespace engine
