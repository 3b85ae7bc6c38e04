/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position.
 * Setters store their values and call Refresh(), which places this pivot and, if the rect may have
 * changed, the rects below it. SetLocalPosition() works the other way and derives the anchored
 * position. Sizes are not stored but computed through the parent chain on request.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

int Index(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

}  // namespace

void RectTransform::SetAnchorMin(const Vector2& value) {
    anchorMin_ = value;
    Refresh(true);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    anchorMax_ = value;
    Refresh(true);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh(true);
}

void RectTransform::SetPivot(const Vector2& value) {
    pivot_ = value;
    Refresh(true);
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    anchoredPosition_ = value;
    Refresh(false);
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    sizeDelta_ = value;
    Refresh(true);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    // Keeps the upper-right corner in place: with size delta 100, pivot 0.5 and anchored position
    // 0, moving the minimum by 10 gives 90 and 5, and offsetMax stays 5 + 45 = 50.
    anchoredPosition_ += shift * (Vector2(1.0f) - pivot_);
    Refresh(true);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    // The mirror case: the shift weighted by the pivot leaves offsetMin unchanged.
    anchoredPosition_ += shift * pivot_;
    Refresh(true);
}

Rect RectTransform::rect() const {
    const Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

const RectTransform::WorldBox& RectTransform::worldBounds() const {
    const Matrix4& m = localToWorldMatrix();
    if (worldBoundsVersion_ == worldVersion()) return worldBounds_;
    // Under rotation any corner can be the extreme one on an axis, so all four are transformed.
    Vector3 corners[4];
    GetLocalCorners(corners);
    Vector3 low = Vector3(m * Vector4(corners[0], 1.0f));
    Vector3 high = low;
    for (int i = 1; i < 4; ++i) {
        const Vector3 world = Vector3(m * Vector4(corners[i], 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    worldBounds_ = {low, high};
    worldBoundsVersion_ = worldVersion();
    return worldBounds_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = Index(axis);
    // Solves the size formula for the delta: in a parent 400 wide, anchors 0.25 and 0.75 already
    // give 200, so a size of 250 stores 50.
    sizeDelta_[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    Refresh(true);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    for (Vector3& corner : corners) corner = TransformPoint(corner);
}

void RectTransform::SetLocalPosition(const Vector3& value) {
    // The inverse of the sum in Refresh(). Children need no update, as their placement depends on
    // this rect's size and pivot, not its position.
    anchoredPosition_ = Vector2(value) - AnchorReference();
    Transform::SetLocalPosition(value);
}

void RectTransform::OnParentRectChanged() { Refresh(true); }

Rect RectTransform::ParentRect() const {
    // The parent's rect() asks its own parent in turn, so the cost grows with the depth of nested
    // rects.
    if (const auto* parentRect = parent() ? parent()->asRectTransform() : nullptr) return parentRect->rect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    // With anchors 0 and 1 and pivot 0.5 this is 0.5, so in a parent 400 wide with a centred pivot
    // the reference is -200 + 200 = 0.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + parentRect.size() * anchor;
}

void RectTransform::Refresh(bool rectChanged) {
    const Vector2 position = AnchorReference() + anchoredPosition_;
    // Calls the base version because the override would derive the anchored position again.
    Transform::SetLocalPosition({position.x, position.y, localPosition().z});
    if (!rectChanged) return;
    // The walk does not pass through a plain transform: rects under one see a zero-size parent
    // whatever happens here.
    for (Transform* child : children())
        if (auto* childRect = child->asRectTransform()) childRect->Refresh(true);
}

}  // namespace engine
