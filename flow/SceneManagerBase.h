#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "services/AdTipManager.h"

class RoomComponent;

// The base of every chapter manager (one on the root of each chapter's content): it hooks the
// chapter into the item events of the scene UI hub, restores every persistent component of the
// chapter, switches its rooms, plays its conversations once and waits for one-shot animations, and
// holds the chapter's hints. Chapters override the virtual steps for their story.
class SceneManagerBase : public engine::Singleton<SceneManagerBase> {
public:
    using Action = std::function<void()>;

    // The hints of this chapter, the hint manager's own entries (not copies).
    std::vector<std::shared_ptr<AdTipManager::Data>> sceneTipList;

    // Subscribes the item handlers to the hub's events. A chapter's Init calls this first, adds
    // its own subscriptions and then calls LoadSceneData.
    virtual void Init();
    // Every room below the manager, inactive ones too, in hierarchy order.
    virtual void GetAllRooms();

    virtual void OnDropItem(int itemId);
    virtual void OnGetItem(int itemId);
    virtual void OnShowItemInfo(int itemId);
    virtual void OnHideItemInfo(int itemId);
    virtual void OnStartDragItem(int itemId);
    virtual void OnEndDragItem(int itemId);
    virtual void OnCombineOverItem(int itemId);

    // Finds the rooms, calls LoadData on every persistent component below the manager (inactive
    // ones too, in hierarchy order), then takes the chapter's hints.
    virtual void LoadSceneData();
    virtual void SaveSceneData();

    // Hides the room on screen, shows `nextRoom` and saves the chapter's record; none goes on to
    // the next chapter with the fade and leaves the current room as it is.
    virtual void LoadTargetRoom(RoomComponent* nextRoom);
    // The same by position in scenesRooms; -1 goes on to the next chapter.
    virtual void LoadTargetRoom(int nextRoomIndex);

    virtual void AfterOnClickButton(int id, bool after);
    virtual void DropLtemOK(int id);
    virtual void AddUIItemOK(int id);

    // Plays dialogue `id` unless it was played before (in this run or an earlier one); then only
    // `onAlreadyPlayed` runs. Any callback may be null.
    virtual void Conversations(int id, Action onStart, Action onEnd, Action onAlreadyPlayed);
    // Plays dialogue `id` once and hands `conversationType` back, so a chapter script can start a
    // conversation and pass a value on in one expression.
    template <class T>
    T Conversations(int id, T conversationType) {
        Conversations(id, nullptr, nullptr, nullptr);
        return conversationType;
    }
    // Plays dialogue `id` whether or not it was played before.
    virtual void ConversationsRepeat(int id, Action onStart, Action onEnd);

    // Waits until the animator's state on layer 0 has played to its end, then destroys the
    // animator's object. A chapter awaits it inside its own routine; it ends at once when the
    // animator is gone.
    engine::Routine WaitAni(engine::Animator& animator);

protected:
    std::vector<engine::Ref<RoomComponent>> scenesRooms;
    engine::Ref<RoomComponent> currentRoom;

private:
    bool isEndAni() const;

    engine::AnimatorStateInfo stateinfo;
};
