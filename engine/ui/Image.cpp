/*
 * Keeps an image's fill settings consistent and works out the size its sprite asks for. The stored
 * origin is kept below the count for the stored fill method, so a change of method may reset it.
 * The native size comes from the active sprite and the owning canvas, and is applied through the
 * rect transform one axis at a time.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Image::FillOriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

void Image::SetFillMethod(FillMethod value) {
    fillMethod_ = value;
    // Origin 3 of Radial360 becomes 0 under Horizontal, which has only 0 and 1; a switch between
    // radial methods keeps it.
    if (fillOrigin_ >= FillOriginCount(value)) fillOrigin_ = 0;
}

void Image::SetFillOrigin(int origin) {
    if (origin < 0 || origin >= FillOriginCount(fillMethod_)) {
        Log::Error("Image \"" + gameObject().name() + "\": fill origin " + std::to_string(origin) +
                   " does not exist for its fill method");
        return;
    }
    fillOrigin_ = origin;
}

void Image::SetFillAmount(float value) {
    // Comparisons with NaN are false, so std::clamp would pass it through unchanged.
    if (std::isnan(value)) {
        Log::Error("Image \"" + gameObject().name() + "\": fill amount is not a number");
        return;
    }
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

Vector2 Image::nativeSize() const {
    const Sprite* shown = activeSprite();
    // The negated comparison also turns away a NaN density, not only zero and negative ones.
    if (!shown || !(shown->pixelsPerUnit() > 0)) return Vector2(0);
    const Canvas* owner = canvas();
    const float referencePixelsPerUnit = owner ? owner->referencePixelsPerUnit() : 100.0f;
    // A sprite 200 pixels wide at 50 pixels per unit, with a reference of 100, is 400 wide.
    return shown->rect().size() * (referencePixelsPerUnit / shown->pixelsPerUnit());
}

void Image::SetNativeSize() {
    if (!activeSprite()) return;
    const Vector2 size = nativeSize();
    RectTransform& rect = rectTransform();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace engine
