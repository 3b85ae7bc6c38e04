/*
 * Scrolls a content rect inside a viewport by dragging, coasting, springing back and clamping.
 * Measurements are made in the viewport's local space, and each move of the content goes through
 * MoveContent, which turns it into a world position. Drag events place the content at once;
 * LateUpdate then samples the drag's velocity or, with no drag running, lets Coast move the
 * content. It ends by comparing the content's corner with the one stored last time, so moves by
 * events, setters and coasting are all reported from there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

constexpr float kRestDistance = 0.01f;  // viewport units
constexpr float kRestSpeed = 1.0f;      // viewport units per second

// How far past an edge the content shows when pulled `distance` past it: half the pull at first,
// never more than the viewport's size.
float Resisted(float distance, float viewSize) {
    // The negated test also turns away NaN, and a zero size could give 0 / 0 below. With viewSize
    // 100, a pull of 50 shows 100 * 50 / 250 = 20 and a pull of 200 shows 50.
    if (!(viewSize > 0)) return 0;
    return viewSize * distance / (distance + 2 * viewSize);
}

// One step of a critically damped spring towards 0 (exact for any step): returns the new
// displacement and updates `speed`.
float SpringStep(float displacement, float& speed, float smoothTime, float deltaTime) {
    // Needs a smoothTime above 0; Coast handles an elasticity of 0 before it gets here. drift must
    // be taken from the old speed, before the next step overwrites it.
    const float omega = 2 / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    const float drift = (speed + omega * displacement) * deltaTime;
    speed = (speed - omega * drift) * decay;
    return (displacement + drift) * decay;
}

}  // namespace

void ScrollRect::SetDecelerationRate(float rate) {
    if (!(rate >= 0 && rate <= 1)) {
        Log::Error("ScrollRect \"" + gameObject().name() + "\": deceleration rate " + std::to_string(rate) +
                   " must lie in [0, 1]");
        return;
    }
    decelerationRate_ = rate;
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!content_ || !view) return Vector2(0);
    const Rect bounds = RawContentBounds();
    const Rect viewBounds = view->rect();
    Vector2 position(0);
    for (int i = 0; i < 2; ++i) {
        const float hidden = bounds.size()[i] - viewBounds.size()[i];
        // hidden is negative for content smaller than the viewport, and the ratio still holds:
        // content from 30 to 70 in a viewport from 0 to 100 gives (0 - 30) / -60 = 0.5. Nearly
        // equal sizes would divide by almost zero, so that axis reports 0.
        if (std::abs(hidden) > 1e-4f) position[i] = (viewBounds.min()[i] - bounds.min()[i]) / hidden;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(0, value.x);
    SetNormalizedPosition(1, value.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    const RectTransform* view = ViewRect();
    if (!content_ || !view) return;
    const Rect bounds = RawContentBounds();
    const Rect viewBounds = view->rect();
    const float hidden = bounds.size()[axis] - viewBounds.size()[axis];
    Vector2 delta(0);
    // The inverse of normalizedPosition: with a viewport from 0 to 100 and content 300 wide, 0.5
    // puts the corner at 0 - 0.5 * 200 = -100. Values outside [0, 1] are accepted; Clamped pulls
    // them back here, while Elastic leaves that to Coast.
    delta[axis] = viewBounds.min()[axis] - value * hidden - bounds.min()[axis];
    MoveContent(delta);
    if (movementType_ == MovementType::Clamped) MoveContent(OffsetToFit(ContentBounds()));
}

// The drag starts where the pointer went down, so the content keeps under the finger across the
// drag threshold.
void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    OnBeginDrag(eventData.pressPosition, eventData.pressEventCamera.get());
}

void ScrollRect::OnDrag(PointerEventData& eventData) { OnDrag(eventData.position, eventData.pressEventCamera.get()); }

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    OnEndDrag(eventData.position, eventData.pressEventCamera.get());
}

void ScrollRect::OnBeginDrag(const Vector2& screenPosition, const Camera* camera) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!PointerToView(screenPosition, camera, local)) return;
    dragging_ = true;
    dragStartPointer_ = local;
    dragStartContent_ = RawContentBounds().min();
    velocity_ = Vector2(0);
}

void ScrollRect::OnDrag(const Vector2& screenPosition, const Camera* camera) {
    if (!dragging_ || !content_ || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!PointerToView(screenPosition, camera, local)) return;
    // Measured from the start of the drag, not from the last event, so the resistance applied by
    // earlier events does not build up.
    const Vector2 target = dragStartContent_ + Masked(local - dragStartPointer_);
    MoveContent(target - RawContentBounds().min());
    if (movementType_ == MovementType::Unrestricted) return;
    // The content now lies at its unresisted place, and offset is the way back to the edge.
    // Elastic shortens it: pulled 50 past in a viewport of 100, -50 becomes -50 + 20 = -30, which
    // leaves 20 showing. Clamped applies it whole.
    Vector2 offset = OffsetToFit(ContentBounds());
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = ViewRect()->rect().size();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) offset[i] -= std::copysign(Resisted(std::abs(offset[i]), viewSize[i]), offset[i]);
    }
    MoveContent(offset);
}

void ScrollRect::OnEndDrag(const Vector2&, const Camera*) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!content_ || !ViewRect()) return;
    const float deltaTime = Time::deltaTime();
    if (deltaTime > 0) {
        if (dragging_) {
            // The velocity follows the drag smoothly, so that a release keeps its recent speed.
            if (inertia_ && hasPrevious_) {
                // previousContent_ must still hold the last late update's corner here, so it is
                // refreshed further down. The blend takes 20 % of the difference at 0.02 s; the
                // cap at 1 keeps a long frame from overshooting.
                const Vector2 dragVelocity = (RawContentBounds().min() - previousContent_) / deltaTime;
                velocity_ += (dragVelocity - velocity_) * std::min(deltaTime * 10, 1.0f);
            }
        } else {
            Coast(deltaTime);
        }
    }
    const Vector2 current = RawContentBounds().min();
    // The first update after enabling has nothing to compare with, so it records the corner and
    // raises nothing.
    if (hasPrevious_ && current != previousContent_) onValueChanged.Invoke(normalizedPosition());
    previousContent_ = current;
    hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0);
    hasPrevious_ = false;
}

void ScrollRect::RemapReferences(const ReferenceMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
    // A copy starts at rest.
    dragging_ = false;
    velocity_ = Vector2(0);
    hasPrevious_ = false;
}

void ScrollRect::Coast(float deltaTime) {
    const Vector2 offset = OffsetToFit(ContentBounds());
    Vector2 move(0);
    for (int i = 0; i < 2; ++i) {
        float& speed = velocity_[i];
        if (movementType_ == MovementType::Elastic && offset[i] != 0) {
            if (elasticity_ <= 0) {
                move[i] = offset[i];
                speed = 0;
                continue;
            }
            // The spring works on the distance past the edge, which is -offset. Content 10 too far
            // right has offset -10; if the step returns 6, the move is 6 - 10 = -4. At rest the
            // whole offset is taken, because the decay alone would only approach the edge.
            const float displacement = SpringStep(-offset[i], speed, elasticity_, deltaTime);
            const bool atRest = std::abs(displacement) < kRestDistance && std::abs(speed) < kRestSpeed;
            move[i] = atRest ? offset[i] : displacement + offset[i];
            if (atRest) speed = 0;
        } else if (inertia_ && speed != 0) {
            // The power ties the slowdown to elapsed time, not to the number of frames: at a rate
            // of 0.135, a speed of 100 falls to about 37 after half a second.
            speed *= std::pow(decelerationRate_, deltaTime);
            if (std::abs(speed) < kRestSpeed) speed = 0;
            move[i] = speed * deltaTime;
        } else {
            speed = 0;
        }
    }
    MoveContent(Masked(move));
    if (movementType_ != MovementType::Clamped) return;
    // Measured again after the move. An axis that ran past an edge loses its speed, or it would
    // keep pushing there on later frames.
    const Vector2 clamp = OffsetToFit(ContentBounds());
    for (int i = 0; i < 2; ++i)
        if (clamp[i] != 0) velocity_[i] = 0;
    MoveContent(clamp);
}

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* view = viewport_.get()) return view;
    return transform().asRectTransform();
}

// Callers check content_ and ViewRect() first. Content turned against the viewport is measured by
// the upright box around its corners.
Rect ScrollRect::RawContentBounds() const {
    const RectTransform* view = ViewRect();
    Vector3 corners[4];
    content_->GetWorldCorners(corners);
    Vector2 min(INFINITY);
    Vector2 max(-INFINITY);
    for (const Vector3& corner : corners) {
        const Vector2 local(view->InverseTransformPoint(corner));
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect ScrollRect::ContentBounds() const {
    Rect bounds = RawContentBounds();
    const Vector2 viewSize = ViewRect()->rect().size();
    const Vector2 pivot = content_->pivot();
    if (bounds.width < viewSize.x) {
        // The pivot divides the padding: content 40 wide in a viewport of 100 with pivot 0.5 gains
        // 30 on each side, so OffsetToFit centres it; pivot 0 rests it at the left edge.
        bounds.x -= (viewSize.x - bounds.width) * pivot.x;
        bounds.width = viewSize.x;
    }
    if (bounds.height < viewSize.y) {
        bounds.y -= (viewSize.y - bounds.height) * pivot.y;
        bounds.height = viewSize.y;
    }
    return bounds;
}

Vector2 ScrollRect::OffsetToFit(const Rect& bounds) const {
    const Rect view = ViewRect()->rect();
    Vector2 offset(0);
    const bool enabled[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!enabled[i]) continue;
        // Content from 10 to 310 in a viewport from 0 to 100 gives -10; content from -220 to 80
        // gives 20.
        if (bounds.min()[i] > view.min()[i]) {
            offset[i] = view.min()[i] - bounds.min()[i];
        } else if (bounds.max()[i] < view.max()[i]) {
            offset[i] = view.max()[i] - bounds.max()[i];
        }
    }
    return offset;
}

void ScrollRect::MoveContent(const Vector2& delta) {
    if (delta == Vector2(0)) return;
    const RectTransform* view = ViewRect();
    // Subtracting the transformed origin cancels the viewport's translation and keeps its rotation
    // and scale.
    const Vector3 worldDelta = view->TransformPoint(Vector3(delta, 0)) - view->TransformPoint(Vector3(0));
    content_->SetPosition(content_->position() + worldDelta);
}

bool ScrollRect::PointerToView(const Vector2& screenPosition, const Camera* camera, Vector2& local) const {
    const RectTransform* view = ViewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPosition, camera, local);
}

Vector2 ScrollRect::Masked(Vector2 delta) const {
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    return delta;
}

}  // namespace engine
