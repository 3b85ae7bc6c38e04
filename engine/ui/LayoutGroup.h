#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const Padding&) const = default;
};

// Arranges the active child rects in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in sibling order (reversed with reverseArrangement): first child at the
// left / top, `spacing` apart, inside the rect less `padding`. childAlignment places the block of
// children in the free space and each child across the free width or height. With
// childControlWidth / childControlHeight the group also sizes the children: along the row or column
// the space is shared equally, across it each child fills the space. Children keep their anchors;
// the group sets their positions (and controlled sizes).
//
// The layout is rebuilt in late work when its inputs changed: its own size, its settings, which
// children are active, their order or their sizes. A child moved by hand stays where it is until
// then, or until SetLayoutDirty() asks for a rebuild anyway; ForceRebuild() rebuilds at once. Child
// layouts are rebuilt before their parent measures them, so nested layouts settle in one pass. A
// ContentSizeFitter on the same object sizes the rect before the children are arranged.
class LayoutGroup : public UIBehaviour {
public:
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& value);
    float spacing() const { return spacing_; }
    void SetSpacing(float value);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor value);
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool value);
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool value);

    // Padding plus the children's sizes and spacing along the row or column, plus the largest child
    // across it.
    Vector2 preferredSize();

    void SetLayoutDirty() { dirty_ = true; }
    void ForceRebuild();
    // Rebuilds if the inputs changed or the layout was marked dirty; returns whether it did.
    bool RebuildIfNeeded();

    void OnEnable() override { dirty_ = true; }
    void LateUpdate() override { RebuildIfNeeded(); }

protected:
    // 0: children in a row along x, 1: in a column along y.
    virtual int mainAxis() const = 0;

private:
    struct Snapshot {
        Vector2 size{0, 0};
        std::vector<std::pair<const RectTransform*, Vector2>> children;
        bool operator==(const Snapshot&) const = default;
    };

    std::vector<RectTransform*> ArrangedChildren();
    Snapshot TakeSnapshot(const std::vector<RectTransform*>& children);
    Vector2 PreferredSize(const std::vector<RectTransform*>& children) const;
    static void RebuildChildLayouts(const std::vector<RectTransform*>& children);
    void Rebuild(const std::vector<RectTransform*>& children);
    void Arrange(const std::vector<RectTransform*>& children);

    Padding padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool reverseArrangement_ = false;
    bool dirty_ = true;
    Snapshot last_;
};

}  // namespace engine
