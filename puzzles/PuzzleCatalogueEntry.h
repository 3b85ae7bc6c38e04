#pragma once

#include <string>
#include <vector>

#include "persistence/JsonRecord.h"

// What a puzzle gives on its own when it is solved or skipped (a manager's rewards are not here):
// the skeleton gives them after the success sequence, in this order. Zero and "" give nothing.
struct PuzzleGives {
    int item = 0;           // put into the inventory bar
    int dialogue = 0;       // played once through the chapter manager
    std::string sound;      // a one-shot clip
    std::string log;        // the developer log line
    std::string logColour;  // "green", "cyan", "yellow" or "red"
    std::string tip;        // a floating tip
};
ESCAPE_RECORD_DECLARE(PuzzleGives)

// One row of the puzzle catalogue ("Json/PuzzleCatalogue"): a puzzle class and what it sends,
// unlocks and gives.
struct PuzzleCatalogueEntry {
    std::string puzzle;               // the puzzle's component type
    std::vector<std::string> pieces;  // its piece component types
    int chapter = 0;
    std::string what;
    // The save-name form (PuzzleSaveName.h): "chapter", "bare", "cell", "chapterNumbered",
    // "objectNumbered", "objectId", or "none" for a puzzle that keeps no record.
    std::string saveName = "chapter";
    // The success and skip analytics ids ("" for none). An id sent by the chapter manager is one of
    // the catalogue's chapter steps; the puzzle then sends nothing itself.
    std::string success;
    bool successByManager = false;
    std::string skip;
    // The skip button runs the skip at once, without a rewarded video.
    bool skipWithoutVideo = false;
    // The hint unlocked on success and skip (0 for none), unless the manager unlocks it.
    int hint = 0;
    bool hintByManager = false;
    PuzzleGives gives;
    // What else the success does, by the puzzle's own code or its chapter manager.
    std::string after;

    bool SendsSuccess() const { return !success.empty() && !successByManager; }
    bool UnlocksHint() const { return hint != 0 && !hintByManager; }
};
ESCAPE_RECORD_DECLARE(PuzzleCatalogueEntry)
