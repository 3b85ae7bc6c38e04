#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class ReferenceMap;

// A view onto content larger than itself: the content rect moves inside the viewport (its own rect
// when no viewport is set) along the enabled axes.
//
// normalizedPosition is 0 when the content's left / bottom edge lines up with the viewport's and 1
// when its right / top edge does. Content smaller than the viewport rests where its pivot places it.
// Movement: Unrestricted lets the content go anywhere; Clamped keeps it inside the bounds; Elastic
// lets a drag pull it past them against a growing resistance and then springs it back (a critically
// damped spring with a smoothing time of `elasticity` seconds). After a drag the content keeps the drag's velocity with
// inertia, slowed by `decelerationRate` (the part of the speed left after one second). Positions and velocities are in
// viewport units. The pointer event system calls the drag methods with the pointer's screen position.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Raised with normalizedPosition whenever the content moves.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rect) { content_ = rect; }
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* rect) { viewport_ = rect; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds > 0 ? seconds : 0; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate);

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2(0); }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const Vector2& screenPosition, const Camera* camera);
    void OnDrag(const Vector2& screenPosition, const Camera* camera);
    void OnEndDrag(const Vector2& screenPosition, const Camera* camera);

    // Pointer events: a press stops the coasting; drags go to the methods above.
    void OnInitializePotentialDrag(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    // The viewport, else this object's rect (null before the object has one).
    const RectTransform* ViewRect() const;
    // The content's bounds in viewport space.
    Rect RawContentBounds() const;
    // The content's bounds in viewport space, grown to the viewport's size around the content's
    // pivot along axes where the content is smaller.
    Rect ContentBounds() const;
    // The move that brings content with bounds `bounds` back inside the viewport on enabled axes.
    Vector2 OffsetToFit(const Rect& bounds) const;
    void SetNormalizedPosition(int axis, float value);
    // Moves the content by `delta` in viewport space.
    void MoveContent(const Vector2& delta);
    bool PointerToView(const Vector2& screenPosition, const Camera* camera, Vector2& local) const;
    Vector2 Masked(Vector2 delta) const;
    // Springs back (Elastic) or coasts with inertia, then clamps (Clamped).
    void Coast(float deltaTime);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 dragStartPointer_{0, 0};
    Vector2 dragStartContent_{0, 0};  // the content's lower-left corner in viewport space
    Vector2 previousContent_{0, 0};   // the same at the last late update
    bool hasPrevious_ = false;
};

}  // namespace engine
