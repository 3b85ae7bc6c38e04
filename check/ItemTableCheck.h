#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"
#include "persistence/ItemData.h"

// The item table's rows among themselves: each ID once (a second row with an id is never found),
// and each InteractTarget well formed for its InteractType and naming items of the table: for
// "combine" entries ingredientId=resultId separated by ",", for "split" the part ids separated by
// ",". Other types name nothing.
class ItemTableCheck {
public:
    ItemTableCheck() = delete;

    static std::vector<engine::LoadProblem> Check(const std::vector<ItemData>& rows, const std::string& file);
};
