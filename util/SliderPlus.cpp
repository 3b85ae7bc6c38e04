/*
 * Keeps the stored value, the image fill and the handle position in step. SetValue updates all
 * three, and DragProgress turns a pointer position into a fraction and passes it on to SetValue.
 */
#include "util/SliderPlus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

float SliderPlus::Width() const {
    const auto* rect = img_Progress ? img_Progress->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->rect().width : 0;
}

void SliderPlus::SetValue(float v) {
    value = v;
    if (img_Progress) img_Progress->SetFillAmount(v);
    // With a width of 200, a value of 0.25 puts the handle at x 50. Without an image the width is
    // 0.
    if (rectTransHandle) rectTransHandle->SetAnchoredPosition({Width() * v, 0});
}

void SliderPlus::DragProgress(const engine::PointerEventData& pointer) {
    const auto* rect = img_Progress ? img_Progress->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 local{0, 0};
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                     *rect, pointer.position, pointer.pressEventCamera.get(), local))
        return;
    // Measured from the bar's left end, wherever the bar's pivot lies.
    const float x = local.x - rect->rect().xMin();
    const float width = rect->rect().width;
    // The width test prevents a division by zero. For a centred pivot and width 200, local x -50
    // gives x 50 and value 0.25.
    if (width > 0 && x >= 0 && x <= width) SetValue(x / width);
}
