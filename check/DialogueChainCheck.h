#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"
#include "persistence/DialogData.h"

// Every conversation of the dialogue table must end: following NextDialogID from any line reaches a
// line whose next is 0. A next id with no row is reported at the line that names it; a loop once,
// at its lowest line, with the lines it goes round. A second row with an id is reported too: the
// first counts, as DataManager finds it.
class DialogueChainCheck {
public:
    DialogueChainCheck() = delete;

    static std::vector<engine::LoadProblem> Check(const std::vector<DialogData>& rows, const std::string& file);
};
