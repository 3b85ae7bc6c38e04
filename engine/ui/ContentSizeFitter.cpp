/*
 * Leaves measuring to the layout group on the same object. A changed fit mode marks that group
 * dirty and ForceRebuild() runs it at once; the group then hands the measured size back through
 * ApplyPreferredSize(), which resizes the rect.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    SetLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    verticalFit_ = mode;
    SetLayoutDirty();
}

// Does nothing without a group, and stays silent about it because this also runs on enabling, when
// the group may not have been added yet.
void ContentSizeFitter::SetLayoutDirty() {
    if (LayoutGroup* layout = GetComponent<LayoutGroup>()) layout->SetLayoutDirty();
}

void ContentSizeFitter::ForceRebuild() {
    LayoutGroup* layout = GetComponent<LayoutGroup>();
    if (!layout) {
        Log::Warning("ContentSizeFitter on \"" + gameObject().name() + "\" has no layout group to measure");
        return;
    }
    layout->ForceRebuild();
}

void ContentSizeFitter::ApplyPreferredSize(const Vector2& preferred) {
    RectTransform& rect = rectTransform();
    const Vector2 size = rect.rect().size();
    // The axes are judged separately, and one that already has its preferred size is not written
    // again.
    if (horizontalFit_ == FitMode::PreferredSize && size.x != preferred.x)
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit_ == FitMode::PreferredSize && size.y != preferred.y)
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

void ContentSizeFitter::Start() {
    // Checked at Start rather than when enabled, so that the group may be added after the fitter.
    if (!GetComponent<LayoutGroup>())
        Log::Warning("ContentSizeFitter on \"" + gameObject().name() +
                     "\" has no layout group to measure; it leaves the size alone");
}

}  // namespace engine
