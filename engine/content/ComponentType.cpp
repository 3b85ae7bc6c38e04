/*
 * Keeps a component type's settings in a list with unique names, in the order they were first
 * added. Lookups scan it from the front.
 */
#include "engine/content/ComponentType.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const SettingField* ComponentType::FindField(std::string_view name) const {
    for (const SettingField& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

void ComponentType::AddField(SettingField field) {
    if (field.name == "type") {
        Log::Error("component type \"" + name_ + "\" cannot have a setting named \"type\": that key names the type");
        return;
    }
    // An override keeps the old position but replaces the whole field, `required` included, so it
    // must be marked required again.
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const SettingField& f) { return f.name == field.name; });
    if (it != fields_.end()) {
        *it = std::move(field);
    } else {
        fields_.push_back(std::move(field));
    }
}

void ComponentType::MarkRequired(std::string_view name) {
    for (SettingField& field : fields_)
        if (field.name == name) field.required = true;
}

void ComponentType::RemapReferences(Component& component, const ReferenceMap& map) const {
    // Calling an empty std::function throws, hence the test for settings that are not references.
    for (const SettingField& field : fields_)
        if (field.remap) field.remap(component, map);
}

}  // namespace engine
