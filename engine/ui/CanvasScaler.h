#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets the scale factor of the canvas on its object: how many screen pixels one canvas unit covers.
// With ScaleWithScreenSize (the game's mode) the canvas keeps the reference resolution's layout on
// any screen: the width ratio and the height ratio are blended in log space by matchWidthOrHeight
// (0 = match the width, 1 = match the height), so that halving one side and doubling the other
// cancel out at 0.5. ConstantPixelSize uses `scaleFactor` as set.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    // Logs an error and keeps the old value unless both sides are positive.
    void SetReferenceResolution(const Vector2& resolution);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    float scaleFactor() const { return scaleFactor_; }
    // Logs an error and keeps the old value unless `factor` is positive.
    void SetScaleFactor(float factor);

    // The scale factor for a canvas covering `pixelSize` screen pixels.
    float ComputeScaleFactor(const Vector2& pixelSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateCanvas();

    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine
