#pragma once

#include <functional>
#include <string_view>

#include "engine/content/AssetResolver.h"

namespace engine {

class Component;
class GameObject;

// What a setting's reader may ask of the loader while it builds a tree. Every problem it reports
// carries the file, the object's path and the setting's name.
class SettingContext {
public:
    // Records a problem with the current setting (logged as an error); the setting keeps its default.
    virtual void Fail(std::string_view message) = 0;
    // The named asset, or null after reporting that it is missing (or that no resolver was given).
    virtual Object* FindAsset(AssetType type, std::string_view name) = 0;
    // Runs `step` once the whole tree exists, for the same setting (references resolve there).
    virtual void Later(std::function<void(SettingContext&)> step) = 0;
    // Only inside a Later step: resolves "A/B" (an object, `component` null) or "A/B:Type" (a
    // component of that registered type on it), relative to the tree's root. Reports and returns
    // false when nothing is there.
    virtual bool Resolve(std::string_view path, GameObject*& object, Component*& component) = 0;

protected:
    ~SettingContext() = default;
};

}  // namespace engine
