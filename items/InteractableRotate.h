#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "items/InteractableItemBase.h"

enum class RotateType { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, XYZ = 6 };

// Turns the object by a fixed angle per tap about the axes of Type, in rotateTime seconds; taps
// closer than clickInterval to the last accepted one are ignored. A turn still running when the
// next one starts is finished first, so every turn starts from a whole step.
class InteractableRotate : public InteractableItemBase {
public:
    // ---- set in the scene ----
    bool isAnticlockwise = false;
    RotateType Type = RotateType::Z;
    float rotateAngleOnce = 90;
    float rotateTime = 0.1f;
    float clickInterval = 0.3f;

    // ---- state ----
    // Game time of the last accepted tap; far in the past so that the first tap is taken.
    float lastClickTime = -1e9f;

    engine::Event<> OnRotate;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    virtual void Rotate();

    static engine::Vector3 AxisWeights(RotateType type);

private:
    engine::Ref<engine::Tween> turning_;
};
