/*
 * Gives a chapter its default behaviour, to be overridden step by step. Init routes the hub's item
 * events to virtual handlers, of which only the pickup handler does work here. LoadSceneData fills
 * the room list before the components restore themselves, so their LoadData can rely on it. Both
 * forms of LoadTargetRoom meet in one room switch, which saves at its end. Conversations go
 * through the shared DialogSystem, and WaitAni polls an animator once a frame.
 */
#include "flow/SceneManagerBase.h"

#include <string>

#include "dialogue/DialogSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/RoomComponent.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "persistence/DataManager.h"
#include "persistence/ISerializationData.h"

void SceneManagerBase::Init() {
    SceneUIManager& hub = SceneUIManager::Instance();
    // Bound to this manager: the handlers go with the chapter's content.
    hub.OnGetItem.AddListener(*this, [this](int id) { OnGetItem(id); });
    hub.OnShowItem.AddListener(*this, [this](int id) { OnShowItemInfo(id); });
    hub.OnHideItem.AddListener(*this, [this](int id) { OnHideItemInfo(id); });
    hub.OnStartDragItem.AddListener(*this, [this](int id) { OnStartDragItem(id); });
    hub.OnEndDragItem.AddListener(*this, [this](int id) { OnEndDragItem(id); });
    hub.OnCombineOverItem.AddListener(*this, [this](int id) { OnCombineOverItem(id); });
    hub.OnDropSuccessItem.AddListener(*this, [this](int id) { OnDropItem(id); });
}

void SceneManagerBase::GetAllRooms() {
    // Cleared first, so a second call rebuilds the list instead of doubling it. A room's place
    // here is the index LoadTargetRoom(int) takes.
    scenesRooms.clear();
    for (RoomComponent* room : gameObject().GetComponentsInChildren<RoomComponent>(true))
        scenesRooms.emplace_back(room);
}

void SceneManagerBase::OnDropItem(int) {}
// An override that still wants the pickup saved has to call this version.
void SceneManagerBase::OnGetItem(int itemId) { DataManager::SavePickedItem(itemId); }
void SceneManagerBase::OnShowItemInfo(int) {}
void SceneManagerBase::OnHideItemInfo(int) {}
void SceneManagerBase::OnStartDragItem(int) {}
void SceneManagerBase::OnEndDragItem(int) {}
void SceneManagerBase::OnCombineOverItem(int) {}

void SceneManagerBase::LoadSceneData() {
    GetAllRooms();
    for (ISerializationData* persistent : gameObject().GetComponentsInChildren<ISerializationData>(true))
        persistent->LoadData();
    sceneTipList = AdTipManager::Instance().GetSceneTipDatas();
}

void SceneManagerBase::SaveSceneData() {}

void SceneManagerBase::LoadTargetRoom(RoomComponent* nextRoom) {
    if (!nextRoom) {
        ScenesGlobalManager::LoadNextScene(true, nullptr);
        return;
    }
    // Hiding comes before showing, so passing the room already on screen leaves it active. The
    // save comes last, so an override of SaveSceneData sees the new currentRoom.
    if (currentRoom) currentRoom->gameObject().SetActive(false);
    currentRoom = nextRoom;
    nextRoom->gameObject().SetActive(true);
    SaveSceneData();
}

void SceneManagerBase::LoadTargetRoom(int nextRoomIndex) {
    if (nextRoomIndex == -1) {
        LoadTargetRoom(static_cast<RoomComponent*>(nullptr));
        return;
    }
    // An index past the rooms (a chapter script out of step with its content) changes nothing.
    if (nextRoomIndex < 0 || nextRoomIndex >= static_cast<int>(scenesRooms.size()) || !scenesRooms[nextRoomIndex]) {
        engine::Log::Error("Room " + std::to_string(nextRoomIndex) + " cannot be shown: " + gameObject().name() +
                           " has " + std::to_string(scenesRooms.size()) + " rooms");
        return;
    }
    // Goes through the virtual overload, so an override of it also covers switches by index. With
    // 3 rooms, 0 to 2 arrive here, while 3 or -2 is logged and dropped.
    LoadTargetRoom(scenesRooms[nextRoomIndex].get());
}

void SceneManagerBase::AfterOnClickButton(int, bool) {}
void SceneManagerBase::DropLtemOK(int) {}
void SceneManagerBase::AddUIItemOK(int) {}

void SceneManagerBase::Conversations(int id, Action onStart, Action onEnd, Action onAlreadyPlayed) {
    DialogSystem& dialog = DialogSystem::Instance();
    if (dialog.IsPlayed(id)) {
        if (onAlreadyPlayed) onAlreadyPlayed();
        engine::Log::Info("放过了" + std::to_string(id));
        return;
    }
    engine::Log::Info(std::to_string(id));
    dialog.Play(id, std::move(onStart), std::move(onEnd));
}

void SceneManagerBase::ConversationsRepeat(int id, Action onStart, Action onEnd) {
    DialogSystem::Instance().Play(id, std::move(onStart), std::move(onEnd));
}

engine::Routine SceneManagerBase::WaitAni(engine::Animator& animator) {
    // A Ref is held across the waits because the animator may be destroyed between frames; the
    // loop condition then ends the routine.
    const engine::Ref<engine::Animator> watched(&animator);
    while (watched) {
        // stateinfo is shared by all waits of this manager, but it is written and read with no
        // suspension in between, so overlapping waits do not mix.
        stateinfo = watched->GetCurrentAnimatorStateInfo(0);
        if (isEndAni()) {
            engine::GameObject::Destroy(&watched->gameObject());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool SceneManagerBase::isEndAni() const { return stateinfo.normalizedTime >= 1; }
