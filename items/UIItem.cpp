/*
 * Turns drags on an inventory slot into either an item drag or a scroll of the bar. OnBeginDrag
 * decides once and keeps the choice in isDragging, which OnDrag and OnEndDrag follow for the rest
 * of the gesture. The drag image is made on the first item drag and reused until something
 * destroys it; an empty dragimg therefore means that the next item drag builds a new one. InitData
 * can bind the same slot to another item later.
 */
#include "items/UIItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "media/AssetsManager.h"
#include "persistence/DataManager.h"

void UIItem::Start() { FindParents(); }

// Fills in only what is still empty. It runs again at each drag start, because the hub may not
// have been there yet at Start.
void UIItem::FindParents() {
    if (!scrollRect) scrollRect = gameObject().GetComponentInParent<engine::ScrollRect>(true);
    if (!mainCanvasRectTrans)
        if (SceneUIManager* hub = SceneUIManager::TryInstance()) mainCanvasRectTrans = hub->MainCanvas;
}

void UIItem::OnDestroy() {
    // The drag image lives on the main canvas, outside the slot: it goes with the slot, whatever
    // destroyed the slot.
    DestroyItem();
}

void UIItem::InitData(int _Id) {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        btn = *button;
        // A slot can be bound more than once; without this, each binding would add another tap
        // handler.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener(*this, [this] { OpenItemInfo(); });
    }
    ID = _Id;
    if (const ItemData* row = DataManager::FindItemDataByID(_Id)) {
        AudioClip = row->InteractAudio;
        isHoldBack = row->IsHoldBack;
    } else {
        engine::Log::Error("Item " + std::to_string(_Id) + " has no row in the item table: its slot has no sound");
        AudioClip.clear();
        isHoldBack = false;
    }
    if (!itemImg) itemImg = gameObject().GetComponentInChildren<engine::Image>(true);
    if (engine::Sprite* sprite = AssetsManager::AbLoadItemSprites(std::to_string(_Id)); sprite && itemImg)
        itemImg->SetSprite(sprite);
}

void UIItem::OpenItemInfo() const {
    // The inspection panel joins the hub with its own component; until a scene carries one, a tap
    // says so instead of doing nothing.
    engine::Log::Error("There is no inspection panel to show item " + std::to_string(ID));
}

float UIItem::DragAngle(const engine::Vector2& movement) {
    const float length = std::hypot(movement.x, movement.y);
    // A movement this short has no usable direction, and dividing by its length could blow up. The
    // 0 returned lies outside the upward range, so such a drag scrolls. Otherwise (5, 5) gives 45
    // and pulls the item out, while (5, 2) gives about 22 and scrolls.
    if (length <= 1e-5f) return 0;
    return engine::MathX::SignedAngle(engine::Vector2(1, 0), movement / length);
}

void UIItem::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!canDrag) return;
    FindParents();
    // ShowDragImage runs only when the angle fits. If it fails, the gesture falls through to the
    // scroll below instead of being lost.
    if (IsItemDragAngle(DragAngle(eventData.delta)) && ShowDragImage()) {
        isDragging = true;
        SceneUIManager::Instance().OnStartDragItem.Invoke(ID);
        return;
    }
    if (scrollRect) scrollRect->OnBeginDrag(eventData);
    isDragging = false;
}

bool UIItem::ShowDragImage() {
    if (!mainCanvasRectTrans) {
        engine::Log::Error("The slot of item " + std::to_string(ID) +
                           " has no main canvas to drag its picture on: the drag scrolls the bar");
        return false;
    }
    // Hidden only after the canvas check, so a refused item drag leaves the picture visible.
    if (itemImg) itemImg->SetEnabled(false);
    if (!dragimg) {
        MakeDragImage();
    } else {
        // The last glide left the image inactive, and the slot may have been bound to another item
        // since, so the sprite is set again.
        dragimg->SetSprite(itemSprite());
        dragimg->gameObject().SetActive(true);
    }
    const engine::Transform& picture = itemImg ? itemImg->transform() : transform();
    // Taken anew at each item drag, since scrolling the bar moves the slot and the glide must end
    // where the picture is now.
    dragBasePos = picture.position();
    dragimg->transform().SetPosition(dragBasePos);
    return true;
}

void UIItem::MakeDragImage() {
    engine::GameObject& object = engine::GameObject::Create(std::to_string(ID));
    object.AddComponent<engine::RectTransform>();
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    image.SetSprite(itemSprite());
    object.transform().SetParent(mainCanvasRectTrans.get(), true);
    object.transform().SetLocalScale(engine::Vector3(1, 1, 1));
    image.SetUseSpriteMesh(true);
    // The native size comes from the sprite, so the sprite has to be set first.
    image.SetNativeSize();
    dragimg = image;
}

void UIItem::OnDrag(engine::PointerEventData& eventData) {
    if (!canDrag) return;
    if (isDragging) {
        FollowPointer(eventData);
    } else if (scrollRect) {
        scrollRect->OnDrag(eventData);
    }
}

void UIItem::FollowPointer(const engine::PointerEventData& eventData) {
    // A drop target or the slot's removal can destroy the drag image, so it is tested on each
    // move.
    if (!dragimg || !mainCanvasRectTrans) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&dragimg->transform());
    engine::Vector2 local{0, 0};
    if (rect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    *mainCanvasRectTrans, eventData.position, ScenesGlobalManager::MainCam.get(), local))
        rect->SetAnchoredPosition(local);
}

void UIItem::OnEndDrag(engine::PointerEventData& eventData) {
    if (!canDrag) return;
    // The scroll view gets the end of a drag only if it also got the beginning.
    if (!isDragging && scrollRect) scrollRect->OnEndDrag(eventData);
    ResetItemPos();
    if (isDragging) SceneUIManager::Instance().OnEndDragItem.Invoke(ID);
}

void UIItem::ResetItemPos() {
    // An image already marked for destruction counts as gone: a glide on it might never finish and
    // bring the picture back.
    if (!dragimg || dragimg->isDestroying()) {
        // A drop target took the drag image: the picture shows again unless the slot goes too.
        if (itemImg && !gameObject().isDestroying()) itemImg->SetEnabled(true);
        return;
    }
    engine::Ref<engine::Image> image = dragimg;
    // The slot or the image may be destroyed during the glide, so the callback holds references to
    // both and tests them on arrival.
    engine::Tweens::Move(dragimg->transform(), dragBasePos, kGlideHomeTime)
        .OnComplete([self = engine::Ref(this), image] {
            if (self && self->itemImg) self->itemImg->SetEnabled(true);
            if (image) image->gameObject().SetActive(false);
        });
}

void UIItem::DoDrop() {
    engine::Log::Info("ok");
    // A held-back item keeps its drag image, which OnEndDrag then sends home like after a missed
    // drop.
    if (!isHoldBack) DestroyItem();
}

void UIItem::DestroyItem() {
    if (dragimg) engine::GameObject::Destroy(&dragimg->gameObject());
    // Clearing the reference makes a second call harmless, as when OnDestroy follows
    // DestroyUIItem.
    dragimg = nullptr;
}

void UIItem::DestroyUIItem() {
    // Tweens on the slot, its transform and the drag image stop before their targets are
    // destroyed.
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(&transform());
    if (dragimg) engine::Tweens::Kill(&dragimg->transform());
    DestroyItem();
    engine::GameObject::Destroy(&gameObject());
}
