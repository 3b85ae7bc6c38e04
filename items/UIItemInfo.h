#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/UIItem.h"
#include "persistence/ItemData.h"

// The inspection panel: opened from an inventory slot, it shows the item large with its name and
// description and at most one action button captioned from the item table. Another item dragged
// onto the picture combines with the shown one when the shown item's row lists the pair; a "split"
// item's button replaces it by its parts; an "event" item's button runs its story action; an item
// with a details text reveals it (some only after a rewarded video) for the rest of the game, in
// the scene UI hub's saved list.
class UIItemInfo : public engine::Component {
public:
    static constexpr float kFadeTime = 0.2f;
    // Its event opens the camera photo, in chapter 5 only.
    static constexpr int kPhotoItem = 11006;
    // Its event opens chapter 5's boat photo.
    static constexpr int kBoatPhotoItem = 51010;
    static constexpr const char* kNotYetTip = "现在还不是时候";
    static constexpr const char* kRevealAdEvent = "ShowItemInfo";

    // ---- state ----
    int itemID = 0;
    // The first slot holding the item when the panel opened; null for an item the bar does not hold.
    engine::Ref<UIItem> uiItem;
    // A copy of the shown item's row: the tables are read again on every entry into the game.
    std::optional<ItemData> itemData;
    bool isShowing = false;

    // ---- found below the panel by name ----
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> item;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> adBtn;

    void Awake() override;

    void ShowItemInfo(int id, float duringTime);
    void Hide(float duringTime);
    // Something was dropped on the picture.
    void ItemCombine(engine::PointerEventData& eventData);
    void OnClickButton();
    void ItemInfoAudio();
    // After `delayTimer` seconds the guide finger swipes from the slot of `itemId` to the picture,
    // one pass a second, without end.
    void DragToCombineTip(int itemId, float delayTimer);

private:
    void FindParts();
    // The texts, picture and buttons of the shown item, its details once unlocked.
    void ShowContent(const ItemData& shown);
    // Whether the buttons reveal a details text of the shown item.
    bool HasDetails() const;
    void OnClickAdButton();
    void OnClickPlainButton();
    // Sets the details text of `id` if it is still shown, takes the buttons away and records it.
    void RevealDetails(int id);
    void Combine(UIItem& dragged, const std::vector<int>& results);
    void Split();
    void RunItemEvent();
    void ShowCameraPhoto();
};
