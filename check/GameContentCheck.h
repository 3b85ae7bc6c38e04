#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"

// The game's content checker (escape --check-content): loads the tables, then everything the engine
// checks (engine::ContentCheck: bundles, templates, build scenes, asset files), and adds the game's
// own checks on each tree before it is thrown away:
// - an item, dialogue line or hint id that a component names (IContentIds) and no table holds;
// - two objects of a chapter whose save names collide, or a save name the store refuses
//   (SaveNameCheck);
// - the puzzle catalogue and the puzzles placed against it (PuzzleCatalogueCheck);
// and on the tables: the items' combinations and splits name items of the table, each item id once
// (ItemTableCheck), and every conversation ends (DialogueChainCheck).
// Further checks (given with AddCheck) run last, on the objects the content holds.
class GameContentCheck {
public:
    // An object of the checked content: its file and its path from the top of its tree.
    struct CheckedObject {
        std::string file;
        std::string path;
    };
    struct Result {
        std::vector<engine::LoadProblem> problems;
        int files = 0;  // the content files read

        // "content check: 3 errors in 41 files", or "content check: no errors in 41 files".
        std::string Summary() const;
    };

    // A further check: its problems, and the files it read beyond the content's trees and tables.
    using ExtraCheck = std::function<Result(const std::vector<CheckedObject>& objects)>;
    void AddCheck(ExtraCheck check);

    // Checks the running runtime's content folder. Every problem is logged as an error too.
    Result Run();

private:
    std::vector<ExtraCheck> extraChecks_;
};
