/*
 * Turns the object by one step per accepted tap and raises OnRotate when the turn ends.
 * OnPointerClick limits the pace, Rotate computes the target and starts the tween, and turning_
 * links one turn to the next.
 */
#include "items/InteractableRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void InteractableRotate::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    float now = engine::Time::time();
    // An ignored tap still gets the base response and does not restart the interval: after a tap
    // at 0 s, one at 0.2 s is dropped and one at 0.35 s is taken.
    if (now - lastClickTime < clickInterval) return;
    Rotate();
    lastClickTime = now;
}

void InteractableRotate::Rotate() {
    if (turning_) turning_->Complete();
    engine::Vector3 angles = transform().localEulerAngles();
    float sign = isAnticlockwise ? 1.0f : -1.0f;
    // From z 0 with the defaults the sign is -1 and the target is z -90; anticlockwise gives 90.
    engine::Vector3 target = angles + AxisWeights(Type) * (sign * rotateAngleOnce);
    // The tween belongs to the transform; the component may go before its object does.
    engine::Ref<InteractableRotate> self(*this);
    turning_ = engine::Tweens::LocalRotate(transform(), target, rotateTime).OnComplete([self] {
        if (self) self->OnRotate.Invoke();
    });
}

// Combined types turn each named axis by the full angle, not a share of it.
engine::Vector3 InteractableRotate::AxisWeights(RotateType type) {
    switch (type) {
        case RotateType::X:
            return {1, 0, 0};
        case RotateType::Y:
            return {0, 1, 0};
        case RotateType::Z:
            return {0, 0, 1};
        case RotateType::XY:
            return {1, 1, 0};
        case RotateType::XZ:
            return {1, 0, 1};
        case RotateType::YZ:
            return {0, 1, 1};
        case RotateType::XYZ:
            return {1, 1, 1};
    }
    return {0, 0, 1};
}
