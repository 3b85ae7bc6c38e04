#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/SettingContext.h"
#include "engine/content/SettingOutput.h"
#include "engine/content/SettingValue.h"
#include "engine/content/SettingWriteContext.h"

namespace engine {

class Component;
class GameObject;
class ReferenceMap;

// One setting of a registered component type: how to read it from a content file into a
// component, how to write a component's value back, and, for references, how to re-point it in a
// clone.
struct SettingField {
    std::string name;
    bool required = false;
    std::function<void(Component&, const SettingValue&, SettingContext&)> read;
    std::function<void(const Component&, SettingOutput&, SettingWriteContext&)> write;
    std::function<void(Component&, const ReferenceMap&)> remap;  // empty unless the setting is a reference
};

// A component type known to content files by name: its factory and its settings table.
// Built with ComponentRegistry::Register<T>(name).
class ComponentType {
public:
    using Factory = Component& (*)(GameObject&);
    using InstanceTest = bool (*)(const Component&);

    ComponentType(std::string name, std::type_index type, Factory factory, InstanceTest isInstance)
        : name_(std::move(name)), type_(type), factory_(factory), isInstance_(isInstance) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // Abstract bases register their settings for others to inherit, but cannot be added.
    bool canCreate() const { return factory_ != nullptr; }
    Component& AddTo(GameObject& object) const { return factory_(object); }
    bool IsInstance(const Component& component) const { return isInstance_(component); }

    const std::vector<SettingField>& fields() const { return fields_; }
    const SettingField* FindField(std::string_view name) const;
    // Adds a field, or replaces the one of the same name (a derived type overriding a base's).
    void AddField(SettingField field);
    void MarkRequired(std::string_view name);

    // Re-points every reference setting of `component` (which must be of this type) through `map`.
    void RemapReferences(Component& component, const ReferenceMap& map) const;

private:
    std::string name_;
    std::type_index type_;
    Factory factory_;
    InstanceTest isInstance_;
    std::vector<SettingField> fields_;
};

}  // namespace engine
