#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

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
//
// Every object has one owner that frees it: the runtime owns game objects (and they their
// components) and the objects the game makes with Create; the tween manager owns tweens, a
// renderer its own material, the resources and bundles the assets they load. Destroy
// (GameObject::Destroy) frees only what the runtime owns.
class Object {
public:
    // Makes an object of the game's own at run time (a texture it draws into, a material it
    // changes alone): the runtime keeps it until Destroy, or until it shuts down. Game objects and
    // components are made with GameObject::Create and AddComponent instead.
    template <class T, class... Args>
    static T& Create(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *object;
        Adopt(std::move(object));
        return made;
    }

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

    // Hands a made object to the running runtime; throws std::invalid_argument for a game object or
    // a component.
    static void Adopt(std::unique_ptr<Object> object);

    std::string name_;
    ObjectId id_;
    bool destroying_ = false;
};

}  // namespace engine
