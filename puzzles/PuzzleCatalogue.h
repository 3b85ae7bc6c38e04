#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "persistence/JsonRecord.h"
#include "puzzles/PuzzleCatalogueEntry.h"

// The catalogue's file: every puzzle's row, and the success ids of the chapters' own story steps
// (sent by the chapter managers).
struct PuzzleCatalogueData {
    std::vector<std::string> chapterSteps;
    std::vector<PuzzleCatalogueEntry> puzzles;
};
ESCAPE_RECORD_DECLARE(PuzzleCatalogueData)

// The one place the puzzles read their analytics ids, hint ids, save-name forms and rewards from:
// the resource "Json/PuzzleCatalogue". Content without puzzles may leave it out.
class PuzzleCatalogue {
public:
    static constexpr const char* kResource = "Json/PuzzleCatalogue";

    PuzzleCatalogue() = delete;

    // The catalogue of the running content, read once per load of the resource; empty (logged)
    // when it is malformed, empty (silently) when there is none.
    static const PuzzleCatalogueData& Current();
    // The row of a puzzle class in Current(), or null.
    static const PuzzleCatalogueEntry* Find(std::string_view puzzle);

    // Reads the catalogue; throws (std::runtime_error, JsonReadError) when it is malformed. False
    // when the content has none.
    static bool Load(PuzzleCatalogueData& catalogue);
};
