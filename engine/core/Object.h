#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A slot in the object registry: the index names the slot, the generation tells a live object from
// an earlier one that used the same slot.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    auto operator<=>(const ObjectId&) const = default;
};

// Base of everything a checked handle can point at: game objects, components, assets, tweens.
// Every object holds a registry slot from construction to destruction, so a handle can always
// tell whether its target still exists.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    // A copy is a new object with the same name and its own registry slot (used by cloning).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ObjectId id() const { return id_; }

    // True once Destroy was called on the object (or on an object that owns it); the object itself
    // is freed at the end of the frame.
    bool isDestroying() const { return destroying_; }

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    friend class Runtime;

    std::string name_;
    ObjectId id_;
    bool destroying_ = false;
};

}  // namespace engine
