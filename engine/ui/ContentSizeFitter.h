#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes its rect to the preferred size of the layout group on the same object (padding, children
// and spacing), along the axes set to PreferredSize; the size changes around the pivot, keeping the
// anchors. The group applies it whenever it rebuilds, before arranging its children.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutDirty();
    // Fits and arranges now; logs a warning when there is no layout group to measure.
    void ForceRebuild();
    // Applies `preferred` on the fitted axes (the layout group calls this).
    void ApplyPreferredSize(const Vector2& preferred);

    void OnEnable() override { SetLayoutDirty(); }
    void Start() override;

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
