#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Position, rotation and scale of a game object, and its place in the hierarchy. Every game
// object has exactly one (its first component). Rotations are quaternions; Euler angles follow the
// rule written beside QuaternionFromEuler.
class Transform : public Component {
public:
    Transform() = default;
    // Copies the local values; the copy has no parent and no children.
    Transform(const Transform& other);

    bool isEssential() const override { return true; }

    // This transform as a rect transform, or null: cheaper than a dynamic_cast, which the UI would
    // otherwise pay for every rect on every raycast and layout pass.
    virtual RectTransform* asRectTransform() { return nullptr; }
    virtual const RectTransform* asRectTransform() const { return nullptr; }

    // ---- local space ----
    Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const Vector3& value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& value);

    // ---- world space ----
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    // World scale as the product of the local scales up the chain (exact without skew).
    Vector3 lossyScale() const;

    const Matrix4& localToWorldMatrix() const;
    // Goes up whenever the world matrix may have changed (this transform, a parent, or the
    // hierarchy moved): a cache of something derived from the matrix compares it to know it is old.
    uint64_t worldVersion() const { return worldVersion_; }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 right() const { return TransformDirection({1, 0, 0}); }
    Vector3 up() const { return TransformDirection({0, 1, 0}); }
    Vector3 forward() const { return TransformDirection({0, 0, 1}); }

    // Turns by Euler angles about the object's own axes.
    void Rotate(const Vector3& eulerDegrees);
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    // Moves under `newParent` (null: to the scene root). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of child names separated by '/', inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

protected:
    // Called whenever this transform's local values or its parent chain change.
    void MarkWorldDirty();
    virtual void OnParentRectChanged() {}

private:
    friend class GameObject;
    friend class Runtime;

    void AttachChild(Transform* child, int index);
    void DetachChild(Transform* child);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
    uint64_t worldVersion_ = 0;
};

}  // namespace engine
