/*
 * Binds the puzzle's two records to JSON and passes loading and saving to SaveSystem, with the
 * owning object's name as the key both ways.
 */
#include "tests/persistence/BoxPushingGame.h"

#include "engine/core/GameObject.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(BoxPushingGame::Box, position, onTarget)
ESCAPE_RECORD(BoxPushingGame::GameData, player, targets, boxes, moves, isSolved)

void BoxPushingGame::LoadData() { data = SaveSystem::LoadFromJSON<GameData>(gameObject().name()).value_or(GameData{}); }

void BoxPushingGame::SaveData() { SaveSystem::SaveByJSON(gameObject().name(), data, true); }
