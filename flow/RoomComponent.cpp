/*
 * Restores and records which of a room's sub-rooms is on show. LoadData comes first: it subscribes
 * to the change buttons, reads the record and shows that view. From then on a button's OnChanged
 * leads to SaveCurrentSmallRoom, which finds the active view and has SaveData write its position.
 * The record holds an index into smallRooms, so reordering that list changes which view an
 * existing save opens.
 */
#include "flow/RoomComponent.h"

#include <optional>

#include "engine/core/Log.h"
#include "flow/SceneManagerBase.h"
#include "items/InteractableShowAndHide.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(RoomComponent::SerializationData, currentRoomIndex)

namespace {

// A manager "Scene1" and a room "Hall" give "Scene1Hall"; without a manager the name is just
// "Hall". Renaming either object cuts the room off from its earlier record.
std::string SaveNameFor(const SceneManagerBase* manager, const engine::GameObject& room) {
    return (manager ? manager->gameObject().name() : std::string()) + room.name();
}

}  // namespace

SceneManagerBase* RoomComponent::ParentSceneManager() {
    if (!parentLookedUp_) {
        parentLookedUp_ = true;
        parentSceneManager_ = engine::Ref<SceneManagerBase>(gameObject().GetComponentInParent<SceneManagerBase>(true));
    }
    return parentSceneManager_.get();
}

void RoomComponent::LoadData() {
    if (smallRooms.empty()) return;
    // LoadData may run more than once; a second subscription would save twice for each change.
    if (!buttonsSubscribed_) {
        buttonsSubscribed_ = true;
        for (const engine::Ref<InteractableShowAndHide>& button : changeButtons)
            if (button) button->OnChanged.AddListener(*this, [this] { SaveCurrentSmallRoom(); });
    }
    // Without a record the default applies, which is view 0.
    data = SaveSystem::LoadFromJSON<SerializationData>(SaveName()).value_or(SerializationData{});
    int index = data.currentRoomIndex;
    // With three views 0 to 2 are valid, so a stored 3 opens view 0. The record itself stays as it
    // is until the next save.
    if (index < 0 || index >= static_cast<int>(smallRooms.size())) {
        // The room has fewer views than when it was saved: open on the first rather than on none.
        engine::Log::Error("Room " + SaveName() + " has no view " + std::to_string(index) + ": it opens on view 0");
        index = 0;
    }
    ShowSmallRoom(index);
}

// The index must be in range, which LoadData ensures. The loop also switches the other views off,
// whatever state the scene left them in.
void RoomComponent::ShowSmallRoom(int index) {
    for (int i = 0; i < static_cast<int>(smallRooms.size()); ++i)
        if (smallRooms[i]) smallRooms[i]->SetActive(i == index);
    currentSmallRoom = smallRooms[index];
}

void RoomComponent::SaveData() {
    if (smallRooms.empty()) return;
    // -1 means no current view, or one that is not in the list; the earlier record then stays
    // untouched.
    const int index = IndexOfCurrentSmallRoom();
    if (index < 0) {
        engine::Log::Error("Room " + SaveName() + " has not shown a view yet: nothing is saved");
        return;
    }
    data.currentRoomIndex = index;
    SaveSystem::SaveByJSON(SaveName(), data, true);
}

int RoomComponent::IndexOfCurrentSmallRoom() const {
    if (!currentSmallRoom) return -1;
    for (int i = 0; i < static_cast<int>(smallRooms.size()); ++i)
        if (smallRooms[i] == currentSmallRoom) return i;
    return -1;
}

void RoomComponent::SaveCurrentSmallRoom() {
    // activeInHierarchy is false for all views while the room itself is off, so a call at that
    // time ends in the error below and saves nothing.
    for (const engine::Ref<engine::GameObject>& smallRoom : smallRooms) {
        if (smallRoom && smallRoom->activeInHierarchy()) {
            currentSmallRoom = smallRoom;
            SaveData();
            return;
        }
    }
    // Saving no view would open the room on nothing after a relaunch: the last record stays.
    engine::Log::Error("Room " + SaveName() + " shows none of its views: its record is kept");
}

// A single view leaves nothing to switch to.
bool RoomComponent::HideButton() const { return smallRooms.size() > 1; }

std::string RoomComponent::SaveName() { return SaveNameFor(ParentSceneManager(), gameObject()); }

// Builds the name through the same helper as SaveName, so the names reported here match the
// records written. No sub-rooms means no record, hence no name.
std::vector<std::string> RoomComponent::SaveNames() const {
    if (smallRooms.empty()) return {};
    // The checker asks before any hook has run: look the manager up without caching it.
    return {SaveNameFor(gameObject().GetComponentInParent<SceneManagerBase>(true), gameObject())};
}
