/*
 * Game objects own their components and run their own searches, while creation, cloning,
 * activation, scene membership and destruction go through the current Runtime. Name and tag
 * searches take the scenes in the runtime's search order and walk each root's subtree depth-first,
 * skipping inactive branches. Added components pass through Attach, except transforms, which go to
 * ReplaceTransform so that an object keeps a single one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// The first segment must equal the root's name, and the rest goes to Transform::Find in one piece:
// for "World/Props/Crate" the root must be "World" and Find receives "Props/Crate". `found` is
// written only on success.
bool MatchesPath(const GameObject& root, std::string_view path, GameObject*& found) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    if (root.name() != head || !root.activeInHierarchy()) return false;
    if (slash == std::string_view::npos) {
        found = const_cast<GameObject*>(&root);
        return true;
    }
    Transform* child = root.transform().Find(path.substr(slash + 1));
    if (child && child->gameObject().activeInHierarchy()) {
        found = &child->gameObject();
        return true;
    }
    return false;
}

}  // namespace

// The transform is wired by hand instead of through Attach, so no OnComponentAttached call is made
// for it here. components_ owns it, and transform_ is a plain pointer to the same object.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->cloner_ = detail::ClonerOf<Transform>();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().NewGameObject(std::move(name), parent);
}

// The reference is taken before the move and stays valid, because only the owning pointer moves.
// Owner, hooks and cloner are filled in first, so the runtime receives a component that is already
// linked.
void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks, ComponentCloner cloner) {
    Component& c = *component;
    c.gameObject_ = this;
    c.hooks_ = hooks;
    c.cloner_ = cloner;
    components_.push_back(std::move(component));
    Runtime::Current().OnComponentAttached(c);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform, ComponentCloner cloner) {
    Runtime::Current().ReplaceTransform(*this, std::move(transform), cloner, true);
}

Scene GameObject::scene() const { return Scene(scene_); }

void GameObject::SetActive(bool value) { Runtime::Current().SetObjectActive(*this, value); }

void GameObject::Destroy(Object* object) {
    if (!object) return;
    Runtime& runtime = Runtime::Current();
    if (!runtime.OwnsForDestroy(*object)) {
        Log::Error("Destroy leaves \"" + object->name() +
                   "\" alone: it belongs to whatever made it (a tween to the tween manager, a renderer's own "
                   "material to the renderer, a loaded asset to its bundle or the resources)");
        return;
    }
    runtime.MarkForDestroy(*object);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Runtime& runtime = Runtime::Current();
    Transform& root = object.transform().root();
    if (&root != &object.transform()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; \"" + object.name() + "\" is a child");
        return;
    }
    // The manager kept from an earlier visit of this scene stays; nothing on this copy wakes further.
    for (const auto& component : object.components_)
        if (component->IsSurplusInstance()) {
            // Destroy only marks the object until the end of the frame, so it is switched off
            // first.
            object.SetActive(false);
            Destroy(&object);
            return;
        }
    runtime.RemoveRoot(object);
    runtime.AddRoot(object, runtime.persistentScene_, -1);
    runtime.MoveToScene(object, runtime.persistentScene_);
}

GameObject* GameObject::Find(std::string_view name) {
    Runtime& runtime = Runtime::Current();
    const bool isPath = name.find('/') != std::string_view::npos;
    GameObject* found = nullptr;
    for (const auto* scene : runtime.ScenesInSearchOrder()) {
        for (Transform* root : scene->roots) {
            // A failed path match moves on to the next root, so several roots sharing a name are
            // each tried.
            if (isPath) {
                if (MatchesPath(root->gameObject(), name, found)) return found;
                continue;
            }
            root->gameObject().VisitSubtree(false, [&](const GameObject& go) {
                if (go.name() == name) found = const_cast<GameObject*>(&go);
                // Returning false at the first match stops the whole walk, so an earlier root, or
                // a parent before its children, wins among equal names.
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    for (const auto* scene : Runtime::Current().ScenesInSearchOrder())
        for (Transform* root : scene->roots) {
            root->gameObject().VisitSubtree(false, [&](const GameObject& go) {
                if (go.tag == tag) found = const_cast<GameObject*>(&go);
                return !found;
            });
            if (found) return found;
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto* scene : Runtime::Current().ScenesInSearchOrder())
        for (Transform* root : scene->roots)
            root->gameObject().VisitSubtree(false, [&](const GameObject& go) {
                if (go.tag == tag) found.push_back(const_cast<GameObject*>(&go));
                // Returning true keeps the walk going, so matches below other matches are
                // collected too.
                return true;
            });
    return found;
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Runtime::Current().Clone(original, parent, worldPositionStays);
}

}  // namespace engine
