#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "items/DropItem.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/DataManager.h"
#include "services/AdTipManager.h"
#include "util/IContentIds.h"

// The components of the drop room fixture (tests/items/content-drop/).

// The fixture's chapter: it logs the item events it hears from the hub and the drops its targets
// report, and reacts to the key in the door as a chapter does: the conversation 3301 plays, and
// when it ends the note behind the door (12103) goes into the bar and its hint (102) is unlocked.
// The note is known to be given once it has been picked (the picked-items list), so a game killed
// during that conversation plays it again at the next start, and the note follows.
class DropFixtureChapter : public SceneManagerBase, public IContentIds {
public:
    static constexpr int kKey = 12101;
    static constexpr int kNote = 12103;
    static constexpr int kDoorConversation = 3301;
    static constexpr int kNoteHint = 102;

    // ---- set in the scene ----
    engine::Ref<Game::ClickItem::DropItem> door;

    void Init() override {
        SceneManagerBase::Init();
        LoadSceneData();
        if (door && door->dropOver() && !DataManager::IsPickedItems(kNote)) DoorOpened();
    }

    void DropLtemOK(int id) override { engine::Log::Info("DropLtemOK " + std::to_string(id)); }
    void OnDropItem(int id) override {
        engine::Log::Info("OnDropSuccessItem " + std::to_string(id));
        if (id == kKey) DoorOpened();
    }
    void OnStartDragItem(int id) override { engine::Log::Info("OnStartDragItem " + std::to_string(id)); }
    void OnEndDragItem(int id) override { engine::Log::Info("OnEndDragItem " + std::to_string(id)); }
    void AddUIItemOK(int id) override { engine::Log::Info("AddUIItemOK " + std::to_string(id)); }

    std::vector<Use> ContentIds() const override {
        return {{Table::Item, kKey, "the key the chapter waits for"},
                {Table::Item, kNote, "the note behind the door"},
                {Table::Dialogue, kDoorConversation, "the conversation at the open door"},
                {Table::Hint, kNoteHint, "the hint of the note"}};
    }

private:
    void DoorOpened() {
        engine::Ref<DropFixtureChapter> self(this);
        DialogSystem::Instance().Play(kDoorConversation, nullptr, [self] {
            if (self) self->GiveNote();
        });
    }
    void GiveNote() {
        if (UIPlayerItemsListCtrl* bar = SceneUIManager::Instance().PlayerItemsListCtrl.get())
            bar->AddUIItem(kNote, nullptr, true, false);
        AdTipManager::Instance().UnlockTipById(kNoteHint);
    }
};

inline void RegisterDropFixtureComponents() {
    engine::ComponentRegistry::Register<DropFixtureChapter>("DropFixtureChapter")
        .Field("door", &DropFixtureChapter::door);
}
