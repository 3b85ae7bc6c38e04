/*
 * Positions, and optionally sizes, a group's children along the axis its subclass names. The
 * public measuring and rebuilding calls first collect the children and bring the groups on them up
 * to date, so sizes settle from the innermost group outwards. Setters only mark the layout dirty;
 * RebuildIfNeeded() checks that flag and compares the inputs with the snapshot of the last
 * rebuild. Rebuild() lets a fitter size the rect, arranges the children, revisits their groups and
 * records a new snapshot.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform::Axis AxisOf(int index) {
    return index == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}

}  // namespace

void LayoutGroup::SetPadding(const Padding& value) {
    padding_ = value;
    dirty_ = true;
}

void LayoutGroup::SetSpacing(float value) {
    spacing_ = value;
    dirty_ = true;
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    childAlignment_ = value;
    dirty_ = true;
}

void LayoutGroup::SetChildControlWidth(bool value) {
    childControlWidth_ = value;
    dirty_ = true;
}

void LayoutGroup::SetChildControlHeight(bool value) {
    childControlHeight_ = value;
    dirty_ = true;
}

void LayoutGroup::SetReverseArrangement(bool value) {
    reverseArrangement_ = value;
    dirty_ = true;
}

Vector2 LayoutGroup::preferredSize() {
    const std::vector<RectTransform*> children = ArrangedChildren();
    RebuildChildLayouts(children);
    return PreferredSize(children);
}

void LayoutGroup::ForceRebuild() {
    const std::vector<RectTransform*> children = ArrangedChildren();
    RebuildChildLayouts(children);
    Rebuild(children);
}

bool LayoutGroup::RebuildIfNeeded() {
    const std::vector<RectTransform*> children = ArrangedChildren();
    // Must precede the snapshot: a nested group with a fitter can resize its own rect, and that
    // size is one of the inputs compared next.
    RebuildChildLayouts(children);
    if (!dirty_ && TakeSnapshot(children) == last_) return false;
    Rebuild(children);
    return true;
}

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() {
    std::vector<RectTransform*> arranged;
    for (Transform* child : rectTransform().children()) {
        auto* rect = child->asRectTransform();
        if (rect && rect->gameObject().activeSelf() && !rect->gameObject().isDestroying()) arranged.push_back(rect);
    }
    // Reversed once here, so measuring, arranging and the snapshot share one order, and a change
    // of order shows up as a changed input.
    if (reverseArrangement_) std::reverse(arranged.begin(), arranged.end());
    return arranged;
}

LayoutGroup::Snapshot LayoutGroup::TakeSnapshot(const std::vector<RectTransform*>& children) {
    Snapshot snapshot;
    snapshot.size = rectTransform().rect().size();
    for (const RectTransform* child : children) snapshot.children.emplace_back(child, child->rect().size());
    return snapshot;
}

// For a row with padding 10 on every side, spacing 5 and children of 30x20 and 50x10, the width is
// 20 + 80 + 5 = 105 and the height 20 + 20 = 40.
Vector2 LayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const {
    const int main = mainAxis();
    Vector2 size(padding_.left + padding_.right, padding_.top + padding_.bottom);
    float largest = 0;
    for (const RectTransform* child : children) {
        const Vector2 childSize = child->rect().size();
        size[main] += childSize[main];
        largest = std::max(largest, childSize[1 - main]);
    }
    // Without the empty check, size() - 1 would wrap around to a huge unsigned value.
    if (!children.empty()) size[main] += spacing_ * static_cast<float>(children.size() - 1);
    size[1 - main] += largest;
    return size;
}

// RebuildIfNeeded() calls this again for the child's own children, so the recursion runs down a
// chain of nested groups and ends at a child without an enabled one.
void LayoutGroup::RebuildChildLayouts(const std::vector<RectTransform*>& children) {
    for (RectTransform* child : children)
        for (LayoutGroup* layout : child->gameObject().GetComponents<LayoutGroup>())
            if (layout->enabled()) layout->RebuildIfNeeded();
}

void LayoutGroup::Rebuild(const std::vector<RectTransform*>& children) {
    // The fitter goes first because Arrange() reads the rect it may resize.
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
        fitter->ApplyPreferredSize(PreferredSize(children));
    Arrange(children);
    // Children whose size the group set arrange their own children again.
    RebuildChildLayouts(children);
    // Taken after arranging, so the sizes this rebuild set itself do not count as changed inputs
    // on the next check.
    last_ = TakeSnapshot(children);
    dirty_ = false;
}

void LayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int main = mainAxis();
    const int cross = 1 - main;
    const Rect r = rectTransform().rect();
    // Local y points up, so the bottom padding raises the lower edge.
    const Vector2 innerMin(r.xMin() + padding_.left, r.yMin() + padding_.bottom);
    const Vector2 innerSize(r.width - padding_.left - padding_.right, r.height - padding_.top - padding_.bottom);
    const bool control[2] = {childControlWidth_, childControlHeight_};
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);

    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = gaps;
    for (const RectTransform* child : children) {
        Vector2 size = child->rect().size();
        // Gaps are taken off before sharing: an inner width of 320 with three children and spacing
        // 10 gives (320 - 20) / 3 = 100 each. The floor of 0 prevents negative sizes when padding
        // or gaps exceed the rect.
        if (control[main]) size[main] = std::max(0.0f, (innerSize[main] - gaps) / static_cast<float>(children.size()));
        if (control[cross]) size[cross] = std::max(0.0f, innerSize[cross]);
        sizes.push_back(size);
        total += size[main];
    }

    // Along x the first child is leftmost; along y it is topmost, so the cursor runs downwards.
    const Vector2 alignment = AnchorPoint(childAlignment_);
    // Negative when the children do not fit; centred children then stick out equally at both ends.
    const float freeMain = innerSize[main] - total;
    // In a column the cursor is a top edge: with 40 free and alignment.y 0.5 it starts 20 below
    // the inner top.
    float cursor =
        main == 0 ? innerMin.x + freeMain * alignment.x : innerMin.y + innerSize.y - freeMain * (1 - alignment.y);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vector2 size = sizes[i];
        Vector2 min;
        if (main == 0) {
            min.x = cursor;
            cursor += size.x + spacing_;
        } else {
            min.y = cursor - size.y;
            cursor -= size.y + spacing_;
        }
        min[cross] = innerMin[cross] + (innerSize[cross] - size[cross]) * alignment[cross];
        // Sizes already right are skipped, since setting one places the child's whole subtree of
        // rects again.
        for (int axis = 0; axis < 2; ++axis)
            if (control[axis] && child.rect().size()[axis] != size[axis])
                child.SetSizeWithCurrentAnchors(AxisOf(axis), size[axis]);
        // A local position refers to the pivot, not the corner: a minimum of 10, size 100 and
        // pivot 0.5 give 60.
        const Vector2 pivotPoint = min + child.pivot() * size;
        const Vector3 local = child.localPosition();
        if (Vector2(local) != pivotPoint) child.SetLocalPosition({pivotPoint.x, pivotPoint.y, local.z});
    }
}

}  // namespace engine
