/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rect.
 * Changes to the range, the rounding or the value run through SetValue, which fits the number,
 * refreshes the anchors and raises onValueChanged if the stored number changed. A drag goes the
 * other way, from the pointer's place along the track to a fraction and then to a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Setting the value to itself fits it into the new range and may raise onValueChanged: with value
// 2, a minimum of 5 makes it 5. An unchanged value still needs its anchors refreshed, as its
// fraction differs.
void Slider::SetMinValue(float value) {
    minValue_ = value;
    SetValue(value_);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    SetValue(value_);
}

void Slider::SetValue(float value) {
    const float previous = value_;
    SetValueWithoutNotify(value);
    // Compares stored results, so setting 15 when already at the top of a range from 0 to 10, or
    // passing NaN, raises nothing.
    if (value_ != previous) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (std::isnan(value)) {
        Log::Error("Slider \"" + gameObject().name() + "\": value is not a number");
        return;
    }
    value_ = Clamped(value);
    ShowValue();
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction value) {
    direction_ = value;
    ShowValue();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    ShowValue();
}

void Slider::OnDrag(const Vector2& screenPosition, const Camera* camera) {
    if (!AcceptsInput()) return;
    RectTransform* moving = handleRect_ ? handleRect_.get() : fillRect_.get();
    // Anchors are fractions of the parent's rect, so the pointer is measured there to match what
    // ShowValue sets.
    auto* area = moving ? moving->parent() ? moving->parent()->asRectTransform() : nullptr : nullptr;
    if (!area) area = &rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPosition, camera, local)) return;
    const Rect r = area->rect();
    const int i = axis();
    const float length = r.size()[i];
    if (!(length > 0)) return;
    // In an area from -100 to 100, local 50 gives 150 / 200 = 0.75, or a value fraction of 0.25
    // when reversed.
    const float t = std::clamp((local[i] - r.min()[i]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect_);
    map.Remap(handleRect_);
}

float Slider::Clamped(float value) const {
    // std::clamp needs ordered bounds, and the minimum may have been set above the maximum.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    if (!wholeNumbers_) return value;
    // The nearest whole number that lies in the range; a range without one keeps its low end.
    const float wholeLow = std::ceil(low);
    const float wholeHigh = std::floor(high);
    if (wholeLow > wholeHigh) return low;
    // In a range from 0.5 to 3.7, 3.6 rounds to 4 and is brought back to 3.
    return std::clamp(std::nearbyint(value), wholeLow, wholeHigh);
}

bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

void Slider::ShowValue() {
    const int i = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min(0);
        Vector2 max(1);
        if (reversed()) {
            // A reversed fill grows from the far end: t = 0.25 spans 0.75 to 1.
            min[i] = 1 - t;
        } else {
            max[i] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min(0);
        Vector2 max(1);
        // Equal anchors pin the handle to one point along the axis, while across it they span the
        // parent.
        min[i] = max[i] = reversed() ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine
