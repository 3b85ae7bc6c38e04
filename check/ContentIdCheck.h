#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {
class GameObject;
}

// Asks every component of an object that names rows of the game's tables (IContentIds) for its ids
// and reports each one the table lacks: an item not in ItemData, a line not in DialogueData, a hint
// not in AdTip (DataManager's tables, loaded before).
class ContentIdCheck {
public:
    ContentIdCheck() = delete;

    static std::vector<engine::LoadProblem> Check(const engine::GameObject& object, const std::string& file,
                                                  const std::string& path);
};
