#pragma once

#include <memory>
#include <vector>

#include "engine/core/Singleton.h"
#include "services/AdTipManager.h"

// The base of every chapter manager (one on the root of each chapter's content): it hooks the
// chapter into the item events of the scene UI hub, restores every persistent component of the
// chapter and holds the chapter's hints. Chapters override the virtual steps for their story.
class SceneManagerBase : public engine::Singleton<SceneManagerBase> {
public:
    // The hints of this chapter, the hint manager's own entries (not copies).
    std::vector<std::shared_ptr<AdTipManager::Data>> sceneTipList;

    // Subscribes the item handlers to the hub's events. A chapter's Init calls this first, adds
    // its own subscriptions and then calls LoadSceneData.
    virtual void Init();

    virtual void OnDropItem(int itemId);
    virtual void OnGetItem(int itemId);
    virtual void OnShowItemInfo(int itemId);
    virtual void OnHideItemInfo(int itemId);
    virtual void OnStartDragItem(int itemId);
    virtual void OnEndDragItem(int itemId);
    virtual void OnCombineOverItem(int itemId);

    // Calls LoadData on every persistent component below the manager (inactive ones too, in
    // hierarchy order), then takes the chapter's hints.
    virtual void LoadSceneData();
    virtual void SaveSceneData();

    // The index -1 goes on to the next chapter with the fade.
    virtual void LoadTargetRoom(int nextRoomIndex);

    virtual void AfterOnClickButton(int id, bool after);
    virtual void DropLtemOK(int id);
    virtual void AddUIItemOK(int id);
};
