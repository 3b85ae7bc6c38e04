#include "flow/SceneManagerBase.h"

#include <string>

#include "engine/core/Log.h"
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

void SceneManagerBase::OnDropItem(int) {}
void SceneManagerBase::OnGetItem(int itemId) { DataManager::SavePickedItem(itemId); }
void SceneManagerBase::OnShowItemInfo(int) {}
void SceneManagerBase::OnHideItemInfo(int) {}
void SceneManagerBase::OnStartDragItem(int) {}
void SceneManagerBase::OnEndDragItem(int) {}
void SceneManagerBase::OnCombineOverItem(int) {}

void SceneManagerBase::LoadSceneData() {
    for (ISerializationData* persistent : gameObject().GetComponentsInChildren<ISerializationData>(true))
        persistent->LoadData();
    sceneTipList = AdTipManager::Instance().GetSceneTipDatas();
}

void SceneManagerBase::SaveSceneData() {}

void SceneManagerBase::LoadTargetRoom(int nextRoomIndex) {
    if (nextRoomIndex == -1) {
        ScenesGlobalManager::LoadNextScene(true, nullptr);
        return;
    }
    engine::Log::Error("Room " + std::to_string(nextRoomIndex) + " cannot be shown: this chapter has no rooms");
}

void SceneManagerBase::AfterOnClickButton(int, bool) {}
void SceneManagerBase::DropLtemOK(int) {}
void SceneManagerBase::AddUIItemOK(int) {}
