/*
 * Reads the puzzle catalogue resource into records and keeps the parsed result for later lookups.
 * Find goes through Current, which parses again only when the resource system returns another text
 * asset than the one it remembers, or none.
 */
#include "puzzles/PuzzleCatalogue.h"

#include <exception>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(PuzzleGives, item, dialogue, sound, log, logColour, tip)
ESCAPE_RECORD(PuzzleCatalogueEntry, puzzle, pieces, chapter, what, saveName, success, successByManager, skip,
              skipWithoutVideo, hint, hintByManager, gives, after)
ESCAPE_RECORD(PuzzleCatalogueData, chapterSteps, puzzles)

namespace {

struct LoadedCatalogue {
    // The text the catalogue was read from: a new runtime (or a new content folder) loads a new one.
    engine::Ref<engine::TextAsset> source;
    PuzzleCatalogueData data;
};

LoadedCatalogue& Loaded() {
    static LoadedCatalogue loaded;
    return loaded;
}

}  // namespace

bool PuzzleCatalogue::Load(PuzzleCatalogueData& catalogue) {
    if (!engine::Resources::LoadTextAsset(kResource)) return false;
    catalogue = SaveSystem::ResourcesLoadFromJSON<PuzzleCatalogueData>(kResource);
    return true;
}

const PuzzleCatalogueData& PuzzleCatalogue::Current() {
    LoadedCatalogue& loaded = Loaded();
    engine::TextAsset* text = engine::Resources::LoadTextAsset(kResource);
    if (text && loaded.source.get() == text) return loaded.data;
    // The source is remembered before parsing, so a malformed catalogue is parsed and logged once
    // and then served empty, instead of failing at every lookup.
    loaded.source = engine::Ref<engine::TextAsset>(text);
    loaded.data = {};
    try {
        Load(loaded.data);
    } catch (const std::exception&) {
        // ResourcesLoadFromJSON has said what is wrong; the puzzles run without their rows.
        loaded.data = {};
    }
    return loaded.data;
}

const PuzzleCatalogueEntry* PuzzleCatalogue::Find(std::string_view puzzle) {
    // If two rows name the same puzzle, the first one wins. The returned pointer leads into the
    // cached data, so it must not be kept across a reload.
    for (const PuzzleCatalogueEntry& entry : Current().puzzles)
        if (entry.puzzle == puzzle) return &entry;
    return nullptr;
}
