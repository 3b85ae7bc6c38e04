#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "persistence/ISerializationData.h"
#include "persistence/JsonRecord.h"

// A puzzle shaped like the chapter puzzles: its save record is a class of its own, nested in the
// component, with a list of positions and a list of nested records. It is saved under its object's
// name.
class BoxPushingGame : public engine::Component, public ISerializationData {
public:
    struct Box {
        engine::Vector2 position{0, 0};
        bool onTarget = false;
    };
    struct GameData {
        engine::Vector2 player{0, 0};
        std::vector<engine::Vector2> targets;
        std::vector<Box> boxes;
        int moves = 0;
        bool isSolved = false;
    };

    GameData data;

    // A fresh record when none is saved or the saved one cannot be read.
    void LoadData() override;
    void SaveData() override;
};
ESCAPE_RECORD_DECLARE(BoxPushingGame::Box)
ESCAPE_RECORD_DECLARE(BoxPushingGame::GameData)
