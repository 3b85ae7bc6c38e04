#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// What a setting's writer may ask of the writer of a tree.
class SettingWriteContext {
public:
    // Records a problem with the current setting (logged as an error); the setting is written null.
    virtual void Fail(std::string_view message) = 0;
    // The path of an object of the tree being written ("." for a template's root), or "" after
    // reporting that it lies outside the tree.
    virtual std::string PathOf(const GameObject& object) = 0;
    // "path:Type" for a component of the tree (Type its registered name), or "" after reporting.
    virtual std::string PathOf(const Component& component) = 0;

protected:
    ~SettingWriteContext() = default;
};

}  // namespace engine
