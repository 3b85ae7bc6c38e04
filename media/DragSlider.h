#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "media/VolumeSliderType.h"

// A volume slider: a handle (`dragObject`, a child of the bar) that the finger drags along a filled
// bar (`parentImage`). The handle's local x is the stored form of the level, kept in the preferences
// under the slider object's name; the fill and the decibels follow from it:
// fill = (x - minX) / (maxX - minX) clamped to [0, 1], dB = fill * 40 - 20, an empty bar -80 dB
// (silence). The level changes live while dragging and is stored when the drag ends; a press
// without a drag moves and stores nothing.
class DragSlider : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    static constexpr float kMinDecibels = -20;
    static constexpr float kMaxDecibels = 20;
    static constexpr float kSilentDecibels = -80;

    // ---- set in the scene ----
    VolumeSliderType type = VolumeSliderType::Bgm;
    engine::Ref<engine::Image> parentImage;
    engine::Ref<engine::RectTransform> dragObject;
    // The factor of maxX that gives the handle's default x (0: the middle of a symmetric bar, 0 dB).
    float defaultVolume = 0;

    // ---- state ----
    float currentValue = 0;
    engine::Ref<engine::RectTransform> parentRectTransform;
    float minX = 0;
    float maxX = 0;
    engine::Vector2 pointerOffset{0, 0};
    // The slider's type and its level in decibels, after every change.
    std::function<void(VolumeSliderType, float)> OnValueChanged;

    void Start() override;

    // Measures the bar, puts the handle where the preferences say (its default position when they
    // say nothing) and reports the level.
    void ResetVolume();
    // The decibels of a fill amount (the rule above).
    static float Decibels(float fill);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    bool HasParts() const;
    void Measure();
    void ApplyLevel();
    bool ToBarSpace(const engine::PointerEventData& eventData, engine::Vector2& local) const;
};
