#include "items/UIItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "media/AssetsManager.h"

void UIItem::InitData(int id) {
    itemId = id;
    if (!itemImage) itemImage = gameObject().GetComponentInChildren<engine::Image>(true);
    if (engine::Sprite* sprite = AssetsManager::AbLoadItemSprites(std::to_string(id)); sprite && itemImage)
        itemImage->SetSprite(sprite);
}

void UIItem::DestroyUIItem() {
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(&transform());
    engine::GameObject::Destroy(&gameObject());
}
