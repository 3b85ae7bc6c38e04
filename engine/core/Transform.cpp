/*
 * Keeps local position, rotation and scale as the source of truth and derives the world matrix
 * from them on demand. Setters change a local value and mark the subtree dirty;
 * localToWorldMatrix() rebuilds through the parent chain at the next read and caches the result.
 * World setters convert their value into the parent's space, then go through the local setters.
 * AttachChild and DetachChild change the links and also mark dirty, while sibling moves only
 * reorder a list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkWorldDirty() {
    // Invariant: below a dirty transform every transform is dirty, so the walk can stop early.
    if (worldDirty_) return;
    worldDirty_ = true;
    // Counts only changes from clean to dirty, so a cache keyed on worldVersion() must also read
    // the matrix: until a read clears the flag, further changes leave the count as it is.
    ++worldVersion_;
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // The matrix and direction maths need a unit quaternion, and repeated Rotate() calls would
    // otherwise drift away from one.
    localRotation_ = glm::normalize(value);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale_ = value;
    MarkWorldDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        // Scale applies to a point first, then rotation, then translation.
        local = glm::scale(local, localScale_);
        // The recursive call cleans the ancestors first, so a clean transform never sits below a
        // dirty one.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& value) {
    // With an unrotated parent at (10, 0, 0) of scale 2, world (14, 0, 0) becomes local (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

void Transform::Rotate(const Vector3& eulerDegrees) {
    SetLocalRotation(localRotation_ * QuaternionFromEuler(eulerDegrees));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    struct World {
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.0f};
    };
    // Must be read before Reparent, since all three depend on the parent chain.
    const World before = worldPositionStays ? World{position(), rotation(), lossyScale()} : World{};
    Runtime::Current().Reparent(gameObject(), newParent, -1);
    if (parent_ != newParent) return;  // refused
    if (worldPositionStays) {
        SetPosition(before.position);
        SetRotation(before.rotation);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 3 gives local 2; an axis where the parent's
        // scale is 0 gets 0 instead of a division by zero.
        SetLocalScale(Vector3(parentScale.x != 0 ? before.scale.x / parentScale.x : 0,
                              parentScale.y != 0 ? before.scale.y / parentScale.y : 0,
                              parentScale.z != 0 ? before.scale.z / parentScale.z : 0));
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range for \"" +
                                gameObject().name() + "\"");
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const Runtime::SceneData* scene = Runtime::Current().FindScene(gameObject().scene().handle());
    if (!scene) return 0;
    auto it = std::find(scene->roots.begin(), scene->roots.end(), this);
    return static_cast<int>(it - scene->roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        Runtime& runtime = Runtime::Current();
        runtime.RemoveRoot(gameObject());
        runtime.AddRoot(gameObject(), gameObject().scene_, std::max(index, 0));
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The list is one shorter after the erase: in A, B, C, moving A to 3 clamps to 2 and gives B,
    // C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    for (Component* c : parent_->gameObject().GetComponents<Component>()) c->OnTransformChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 1 << 30); }

// Takes the first child with a matching name at each level and does not backtrack: with two
// children called Arm, "Arm/Hand" searches only the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == head) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::AttachChild(Transform* child, int index) {
    index = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // The new parent may already be dirty, and later MarkWorldDirty walks would stop there and
    // never reach a clean child below it.
    child->MarkWorldDirty();
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
    child->parent_ = nullptr;
    child->MarkWorldDirty();
}

}  // namespace engine
