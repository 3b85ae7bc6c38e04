#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

// The forms of a puzzle record's save name, built from scene object names (so two puzzles of one
// chapter must not share an object name):
//   Chapter          chapter manager's object name + object name (the default)
//   Bare             the object name alone: unique across the whole game
//   Cell             "Sodoku_" + the cell object's name
//   ChapterNumbered  chapter manager's object name + object name + a number
//   ObjectNumbered   object name + a number
//   ObjectId         object name + the puzzle's string id
//   None             the puzzle keeps no record
enum class PuzzleSaveNameForm { Chapter, Bare, Cell, ChapterNumbered, ObjectNumbered, ObjectId, None };

namespace PuzzleSaveName {

constexpr const char* kCellPrefix = "Sodoku_";

// The form a catalogue row names ("chapter", "bare", ...), or nullopt for an unknown word.
std::optional<PuzzleSaveNameForm> ParseForm(std::string_view word);
// Whether the name is the same in every chapter, and so must be unique across the game.
bool IsGameWide(PuzzleSaveNameForm form);

// The save name of `component`'s record in `form`; `suffix` is the number or id of the forms that
// end in one. "" for None.
std::string Of(PuzzleSaveNameForm form, const engine::Component& component, std::string_view suffix = {});

}  // namespace PuzzleSaveName
