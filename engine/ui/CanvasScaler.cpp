/*
 * Computes the factor that Canvas::ForceUpdate() asks for, and makes the canvas on the same object
 * update whenever an accepted setting or the enabled state changes. The canvas pulls the value
 * through ComputeScaleFactor(), so nothing is pushed to it here.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    uiScaleMode_ = mode;
    UpdateCanvas();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    // Both sides must stay above zero, because ComputeScaleFactor() divides by them and takes a
    // logarithm.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        Log::Error("CanvasScaler on \"" + gameObject().name() + "\": reference resolution " +
                   std::to_string(resolution.x) + " x " + std::to_string(resolution.y) + " must be positive");
        return;
    }
    referenceResolution_ = resolution;
    UpdateCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
    UpdateCanvas();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0)) {
        Log::Error("CanvasScaler on \"" + gameObject().name() + "\": scale factor " + std::to_string(factor) +
                   " must be positive");
        return;
    }
    scaleFactor_ = factor;
    UpdateCanvas();
}

float CanvasScaler::ComputeScaleFactor(const Vector2& pixelSize) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // An empty area has no usable logarithm; 1 keeps the result fit to divide by.
    if (!(pixelSize.x > 0 && pixelSize.y > 0)) return 1;
    const float widthLog = std::log2(pixelSize.x / referenceResolution_.x);
    const float heightLog = std::log2(pixelSize.y / referenceResolution_.y);
    // For 2160 x 1920 pixels against 1080 x 1920 the logs are 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives 2^0.5, about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight_);
}

void CanvasScaler::OnEnable() { UpdateCanvas(); }

void CanvasScaler::OnDisable() { UpdateCanvas(); }

void CanvasScaler::UpdateCanvas() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->ForceUpdate();
}

}  // namespace engine
