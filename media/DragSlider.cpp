/*
 * Treats the handle's local x as the one stored value: the fill, the decibels and the saved
 * preference all come from it. Start measures the range, restores the handle and reports the
 * level; a drag then moves the handle, reports each step, and saves when it ends.
 */
#include "media/DragSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/RectTransformUtility.h"

void DragSlider::Start() { ResetVolume(); }

bool DragSlider::HasParts() const { return parentImage && dragObject; }

void DragSlider::ResetVolume() {
    if (!HasParts()) {
        engine::Log::Error("DragSlider " + gameObject().name() + " has no bar or no handle");
        return;
    }
    Measure();
    const float x = engine::Prefs::GetFloat(gameObject().name(), maxX * defaultVolume);
    engine::Vector3 position = dragObject->localPosition();
    position.x = x;
    dragObject->SetLocalPosition(position);
    ApplyLevel();
}

// Both edges are taken from each one's own rect, so the range holds wherever the pivots lie.
void DragSlider::Measure() {
    parentRectTransform = parentImage->gameObject().GetComponent<engine::RectTransform>();
    const engine::Rect bar = parentRectTransform->rect();
    const engine::Rect handle = dragObject->rect();
    // With a bar from -100 to 100 and a handle from -10 to 10 around its pivot, x runs from -90 to
    // 90.
    minX = bar.x - handle.x;
    maxX = (bar.width + bar.x) - (handle.width + handle.x);
}

float DragSlider::Decibels(float fill) {
    const float decibels = fill * (kMaxDecibels - kMinDecibels) + kMinDecibels;
    // An empty bar lands exactly on kMinDecibels and is sent as kSilentDecibels instead.
    return decibels == kMinDecibels ? kSilentDecibels : decibels;
}

void DragSlider::ApplyLevel() {
    const float span = maxX - minX;
    // With a range of -90 to 90, x = 45 gives 135 / 180 = 0.75. The clamp covers a saved x that
    // lies outside the present range.
    const float fill = span == 0 ? 0 : std::clamp((dragObject->localPosition().x - minX) / span, 0.0f, 1.0f);
    parentImage->SetFillAmount(fill);
    currentValue = parentImage->fillAmount();
    if (OnValueChanged) OnValueChanged(type, Decibels(fill));
}

bool DragSlider::ToBarSpace(const engine::PointerEventData& eventData, engine::Vector2& local) const {
    return parentRectTransform &&
           engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRectTransform, eventData.position,
                                                                            eventData.pressEventCamera.get(), local);
}

void DragSlider::OnPointerDown(engine::PointerEventData& eventData) {
    if (!HasParts()) return;
    engine::Vector2 local{0, 0};
    if (!ToBarSpace(eventData, local)) return;
    const engine::Vector3 handle = dragObject->localPosition();
    // Keeps the grip: pressed at 50 with the handle at 45, the offset is 5, so a pointer at 60
    // puts the handle at 55.
    pointerOffset = {local.x - handle.x, local.y - handle.y};
}

void DragSlider::OnDrag(engine::PointerEventData& eventData) {
    if (!HasParts()) return;
    engine::Vector2 local{0, 0};
    if (!ToBarSpace(eventData, local)) return;
    engine::Vector3 position = dragObject->localPosition();
    // A handle wider than its bar makes minX the larger, and std::clamp needs its bounds in order.
    position.x = std::clamp(local.x - pointerOffset.x, std::min(minX, maxX), std::max(minX, maxX));
    dragObject->SetLocalPosition(position);
    ApplyLevel();
}

void DragSlider::OnEndDrag(engine::PointerEventData&) {
    if (!HasParts()) return;
    engine::Prefs::SetFloat(gameObject().name(), dragObject->localPosition().x);
}
