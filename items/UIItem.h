#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// One slot of the inventory bar: the item it holds and its picture. A tap opens the inspection
// panel. A drag whose first movement points upwards, strictly between 30 and 150 degrees from the
// right, pulls the item out of the bar: the picture hides and a copy of it (the drag image, on the
// main canvas, catching no pointer hits) follows the pointer, so the drop reaches what lies under
// it; any other drag scrolls the bar. The drop reaches its target before the drag end reaches the
// slot, so a target acts first; then the drag image glides home in 0.1 s and the picture shows
// again, unless the target took the item (DoDrop). Drop targets read ID, AudioClip, isHoldBack and
// isDragging from the slot the drag began on (the event's pointerDrag).
class UIItem : public engine::Component,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
public:
    static constexpr float kUpwardsFrom = 30;
    static constexpr float kUpwardsTo = 150;
    static constexpr float kGlideHomeTime = 0.1f;
    static constexpr float kItemInfoFadeTime = 0.2f;

    int ID = 0;
    // ---- set in the template ----
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // False: the slot ignores every drag (the bar does not scroll from it either); taps still work.
    bool canDrag = true;
    engine::Ref<engine::Image> itemImg;

    // ---- from the item row and the scene ----
    std::string AudioClip;
    engine::Ref<engine::Button> btn;
    // Set by each drag start: whether that gesture is an item drag; a drag end leaves it.
    bool isDragging = false;
    bool isHoldBack = false;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Image> dragimg;
    engine::Ref<engine::RectTransform> mainCanvasRectTrans;
    engine::Vector3 dragBasePos{0, 0, 0};

    engine::Sprite* itemSprite() const { return itemImg ? itemImg->sprite() : nullptr; }

    void Start() override;
    void OnDestroy() override;

    // Binds the slot to an item: the tap, the item row's sound and hold-back flag, the picture (a
    // missing picture leaves the template's). An id without an item row is logged and keeps an
    // empty sound and no hold-back.
    void InitData(int _Id);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Sends the drag image home; on arrival the picture shows again and the drag image hides.
    void ResetItemPos();
    // A drop target took the item: unless it is held back, the drag image goes.
    void DoDrop();
    // Destroys the drag image only.
    void DestroyItem();
    // Stops the slot's tweens and destroys its drag image and its object (the bar's removals).
    void DestroyUIItem();

    // The direction rule of a drag start: the signed angle in degrees from the right to the first
    // movement, counter-clockwise positive (0 for a movement of length 1e-5 or less), and whether it
    // pulls the item out of the bar.
    static float DragAngle(const engine::Vector2& movement);
    static bool IsItemDragAngle(float angle) { return angle > kUpwardsFrom && angle < kUpwardsTo; }

private:
    void FindParents();
    void OpenItemInfo() const;
    // False when there is no main canvas to carry the drag image (logged).
    bool ShowDragImage();
    void MakeDragImage();
    void FollowPointer(const engine::PointerEventData& eventData);
};
