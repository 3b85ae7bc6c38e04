#pragma once

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "tests/bots/TestContentComponents.h"
#include "tests/flow/GameFlowFixture.h"
#include "util/IContentIds.h"

// A component that names one row of each table (0: none), as the rooms, pickable items and hint
// points of the chapters will.
class TableIdUser : public engine::Component, public IContentIds {
public:
    int itemId = 0;
    int dialogueId = 0;
    int hintId = 0;

    std::vector<Use> ContentIds() const override {
        std::vector<Use> uses;
        if (itemId) uses.push_back({Table::Item, itemId, "the item it hands out"});
        if (dialogueId) uses.push_back({Table::Dialogue, dialogueId, "the line it starts"});
        if (hintId) uses.push_back({Table::Hint, hintId, "the hint it unlocks"});
        return uses;
    }
};

// The game's components, those of the test content folders, the flow tests' and the one above.
inline void RegisterCheckTestComponents() {
    static const bool registered = [] {
        flowtest::RegisterTestComponents();
        RegisterTestContentComponents();
        engine::ComponentRegistry::Register<TableIdUser>("TableIdUser")
            .Field("itemId", &TableIdUser::itemId)
            .Field("dialogueId", &TableIdUser::dialogueId)
            .Field("hintId", &TableIdUser::hintId);
        return true;
    }();
    (void)registered;
}
