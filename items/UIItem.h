#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// One slot of the inventory bar: the item it holds and its picture.
class UIItem : public engine::Component {
public:
    int itemId = 0;
    engine::Ref<engine::Image> itemImage;

    // Takes the item: its picture from the item pictures (a missing picture leaves the slot's own).
    void InitData(int id);
    // Stops the slot's tweens and destroys its object.
    void DestroyUIItem();
};
