#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Camera;
class ReferenceMap;

// A value between minValue and maxValue chosen along the slider's direction. The fill rect's anchors
// span the filled part of its parent rect and the handle rect's anchors sit at the value, so both
// follow the value without any sizes to keep in step.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float value() const { return value_; }
    // Clamps to the range (to the nearest whole number in it with wholeNumbers, halves to even) and raises
    // onValueChanged when the value changes. Not-a-number is refused with an error.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 over the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction value);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);

    // Pointer input: moves the value to the screen point's place along the handle's (or else the
    // fill's) parent rect. Ignored unless the slider accepts input.
    void OnPointerDown(const Vector2& screenPosition, const Camera* camera) { OnDrag(screenPosition, camera); }
    void OnDrag(const Vector2& screenPosition, const Camera* camera);

    // Pointer events: the value follows the pointer from the press on, without a drag threshold.
    void OnPointerDown(PointerEventData& eventData) override {
        Selectable::OnPointerDown(eventData);
        OnPointerDown(eventData.position, eventData.pressEventCamera.get());
    }
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnDrag(PointerEventData& eventData) override { OnDrag(eventData.position, eventData.pressEventCamera.get()); }

    void OnEnable() override {
        Selectable::OnEnable();
        ShowValue();
    }
    void RemapReferences(const ReferenceMap& map) override;

private:
    float Clamped(float value) const;
    bool reversed() const;
    int axis() const;
    void ShowValue();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
