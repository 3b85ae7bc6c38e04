#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

// A transform with a rectangle, placed relative to its parent's rectangle.
//
// The rect's size is parentSize * (anchorMax - anchorMin) + sizeDelta, and its pivot sits at
// localPosition.xy = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
// A rect under a plain transform (or at the root) sees a parent rect of zero size at the origin.
// The anchored position is the stored truth for x and y: when the parent's rect changes, the local
// position follows; setting the local (or world) position derives the anchored position back. The
// local z is kept as set.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    RectTransform* asRectTransform() override { return this; }
    const RectTransform* asRectTransform() const override { return this; }

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // Normalised point of the rect that the position refers to, (0.5, 0.5) is the centre. Changing
    // it keeps the anchored position, so the rect moves around the new pivot point.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);

    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space: x = -pivot.x * width, y = -pivot.y * height.
    Rect rect() const;
    // The axis-aligned box around the rect's world corners, kept until the world matrix or the rect
    // changes (both raise the transform's worldVersion).
    struct WorldBox {
        Vector3 min;
        Vector3 max;
    };
    const WorldBox& worldBounds() const;
    // Sets the size along one axis, keeping the anchors and the pivot point in place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    void SetLocalPosition(const Vector3& value) override;

protected:
    void OnParentRectChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Places the pivot from the anchored position; when the rect itself may have changed, the
    // children are placed again, since their positions depend on its size and pivot.
    void Refresh(bool rectChanged);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    mutable WorldBox worldBounds_{};
    mutable uint64_t worldBoundsVersion_ = UINT64_MAX;
};

}  // namespace engine
