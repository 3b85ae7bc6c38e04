#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"

class InteractableShowAndHide;
class SceneManagerBase;

// A room of a chapter, shown by the chapter manager one at a time. A room may be split into
// sub-rooms (views of the same place) of which one shows at a time; the change buttons switch
// between them, and the room saves the view on show under the chapter manager's name followed by
// its own, so a relaunch opens on it. A room without sub-rooms keeps no record.
class RoomComponent : public engine::Component, public ISerializationData, public ISaveNames {
public:
    struct SerializationData {
        int currentRoomIndex = 0;
    };

    // ---- set in the scene ----
    std::vector<engine::Ref<engine::GameObject>> smallRooms;
    std::vector<engine::Ref<InteractableShowAndHide>> changeButtons;

    // The nearest chapter manager above the room, looked up once; null outside any.
    SceneManagerBase* ParentSceneManager();

    // Subscribes to the change buttons and shows the saved view (sub-room 0 in a fresh game).
    void LoadData() override;
    void SaveData() override;
    // Takes the view now shown (the first sub-room active in the hierarchy) and saves it.
    void SaveCurrentSmallRoom();
    // Whether the room has views to switch between.
    bool HideButton() const;

    std::string SaveName();
    std::vector<std::string> SaveNames() const override;

private:
    void ShowSmallRoom(int index);
    int IndexOfCurrentSmallRoom() const;

    engine::Ref<SceneManagerBase> parentSceneManager_;
    bool parentLookedUp_ = false;
    bool buttonsSubscribed_ = false;
    engine::Ref<engine::GameObject> currentSmallRoom;
    SerializationData data;
};
