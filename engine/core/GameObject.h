#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// A node of the scene tree: a name, a tag, a layer, an active switch, a transform and components.
// The runtime owns every game object; code keeps them through Ref<GameObject>.
class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene, or under `parent`.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Clones a template tree under `parent` (or at the scene root). References inside the tree,
    // held by components in fields they declare through Component::RemapReferences or register as
    // reference settings (engine/content/ComponentRegistry.h), are re-pointed into the clone.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // Marks an object (with its subtree), a component or an object made with Object::Create for
    // destruction at the end of the frame. Anything else belongs to what made it (a tween, a
    // renderer's own material, a loaded asset): the call logs an error and does nothing.
    static void Destroy(Object* object);
    // Keeps a root object (with its subtree) across scene loads. An object carrying a second
    // instance of a manager already kept so is switched off and destroyed instead (Singleton.h).
    static void DontDestroyOnLoad(GameObject& object);

    // Active objects only; a name with '/' is a path from a root object.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene scene() const;

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view other) const { return tag == other; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Adding a kind of transform (a rect transform) replaces the object's transform, keeping its
    // place in the hierarchy and its local values.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(component), detail::ClonerOf<T>());
        } else {
            Attach(std::move(component), detail::FrameHooksOf<T>(), detail::ClonerOf<T>());
        }
        return ref;
    }

    // One marked with Destroy does not count: it goes at the end of the frame, with whatever the
    // caller would set on it, so a new one is added beside it.
    template <class T>
    T& GetOrAddComponent() {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return *t;
        return AddComponent<T>();
    }

    // Components marked with Destroy (or on an object marked with it) are still found: they stay
    // live, and keep getting the frame's pointer events, until the end-of-frame flush frees them.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) found.push_back(t);
        return found;
    }

    // Depth-first, pre-order, this object first. Inactive objects are skipped (with their
    // subtrees) unless includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            result = go.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t) found.push_back(t);
            return true;
        });
        return found;
    }

    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, uint8_t hooks, ComponentCloner cloner);
    void ReplaceTransform(std::unique_ptr<Transform> transform, ComponentCloner cloner);

    template <class Visit>
    bool VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    SceneHandle scene_ = 0;
    int32_t storeIndex_ = -1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
