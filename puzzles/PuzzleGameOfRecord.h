#pragma once

// The record plumbing of PuzzleGameOf, for the one source of each puzzle that instantiates it: it
// reads and writes JSON, so no header includes it.

#include <string>
#include <type_traits>

#include "persistence/SaveSystem.h"
#include "puzzles/PuzzleGameOf.h"

template <class Puzzle>
void PuzzleGameOf<Puzzle>::LoadRecord(const std::string& saveName) {
    using Record = std::remove_cvref_t<decltype(self().data)>;
    self().data = SaveSystem::LoadFromJSON<Record>(saveName).value_or(Record{});
}

template <class Puzzle>
void PuzzleGameOf<Puzzle>::SaveRecord(const std::string& saveName) const {
    SaveSystem::SaveByJSON(saveName, self().data, true);
}
