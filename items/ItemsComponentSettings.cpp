#include "items/ItemsComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "items/UIItem.h"
#include "items/UIPlayerItemsListCtrl.h"

void RegisterItemsComponentSettings() {
    engine::ComponentRegistry::Register<UIItem>("UIItem").Field("itemImage", &UIItem::itemImage);
    engine::ComponentRegistry::Register<UIPlayerItemsListCtrl>("UIPlayerItemsListCtrl")
        .Field("canvasGroup", &UIPlayerItemsListCtrl::canvasGroup)
        .Field("uiItemTemplate", &UIPlayerItemsListCtrl::uiItemTemplate)
        .Field("trail", &UIPlayerItemsListCtrl::trail)
        .Field("trailParent", &UIPlayerItemsListCtrl::trailParent)
        .Field("isShow", &UIPlayerItemsListCtrl::isShow);
}
