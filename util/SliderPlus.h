#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A progress bar: a filled image and an optional handle that sits at the end of the fill.
class SliderPlus : public engine::Component {
public:
    engine::Ref<engine::Image> img_Progress;
    engine::Ref<engine::RectTransform> rectTransHandle;
    float value = 0;

    float Value() const { return value; }
    void SetValue(float v);
    // Follows the pointer along the bar; a pointer beyond either end leaves the value alone.
    void DragProgress(const engine::PointerEventData& pointer);

    void Start() override { SetValue(value); }

private:
    float Width() const;
};
