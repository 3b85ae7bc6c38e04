#pragma once

#include <algorithm>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "flow/SceneUIManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "util/IContentIds.h"

// The components of the inspection fixture (tests/items/content-inspect/).

// A chest in the room: a tap puts each of its items into the bar once in the game, as picking them
// up would (an item ever obtained is not given again).
class InspectFixtureChest : public engine::Component, public engine::IPointerClickHandler, public IContentIds {
public:
    std::vector<int> itemIds;

    void OnPointerClick(engine::PointerEventData&) override {
        SceneUIManager& hub = SceneUIManager::Instance();
        for (int id : itemIds) {
            const std::vector<int>& obtained = hub.UnlockedItemIdList;
            if (std::find(obtained.begin(), obtained.end(), id) != obtained.end()) continue;
            if (hub.PlayerItemsListCtrl) hub.PlayerItemsListCtrl->AddUIItem(id, &transform(), true, false);
        }
    }

    std::vector<Use> ContentIds() const override {
        std::vector<Use> uses;
        for (int id : itemIds) uses.push_back({Table::Item, id, "an item the chest gives"});
        return uses;
    }
};

inline void RegisterInspectFixtureComponents() {
    engine::ComponentRegistry::Register<InspectFixtureChest>("InspectFixtureChest")
        .Field("itemIds", &InspectFixtureChest::itemIds);
}
