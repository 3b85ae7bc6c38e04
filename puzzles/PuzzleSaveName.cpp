/*
 * Turns the catalogue's word for a save-name form into the enum value and builds a record's name
 * in that form from the component's object name.
 */
#include "puzzles/PuzzleSaveName.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "items/ChapterSaveName.h"

namespace PuzzleSaveName {

namespace {

// Words must match exactly, upper and lower case included. A new form needs its pair here, a
// higher array count and a case in Of.
constexpr std::array<std::pair<std::string_view, PuzzleSaveNameForm>, 7> kForms{{
    {"chapter", PuzzleSaveNameForm::Chapter},
    {"bare", PuzzleSaveNameForm::Bare},
    {"cell", PuzzleSaveNameForm::Cell},
    {"chapterNumbered", PuzzleSaveNameForm::ChapterNumbered},
    {"objectNumbered", PuzzleSaveNameForm::ObjectNumbered},
    {"objectId", PuzzleSaveNameForm::ObjectId},
    {"none", PuzzleSaveNameForm::None},
}};

}  // namespace

std::optional<PuzzleSaveNameForm> ParseForm(std::string_view word) {
    for (const auto& [name, form] : kForms)
        if (name == word) return form;
    return std::nullopt;
}

// None is not game-wide because it makes no name that could clash.
bool IsGameWide(PuzzleSaveNameForm form) {
    return form != PuzzleSaveNameForm::Chapter && form != PuzzleSaveNameForm::ChapterNumbered &&
           form != PuzzleSaveNameForm::None;
}

// For an object named "Dials" and the suffix "2", ObjectNumbered gives "Dials2", while Cell gives
// "Sodoku_Dials" and ignores the suffix.
std::string Of(PuzzleSaveNameForm form, const engine::Component& component, std::string_view suffix) {
    const std::string& name = component.gameObject().name();
    switch (form) {
        case PuzzleSaveNameForm::Chapter:
            return ChapterSaveName(component);
        case PuzzleSaveNameForm::Bare:
            return name;
        case PuzzleSaveNameForm::Cell:
            return kCellPrefix + name;
        case PuzzleSaveNameForm::ChapterNumbered:
            return ChapterSaveName(component) + std::string(suffix);
        case PuzzleSaveNameForm::ObjectNumbered:
        case PuzzleSaveNameForm::ObjectId:
            return name + std::string(suffix);
        // The empty name tells LoadData and SaveData to leave storage alone.
        case PuzzleSaveNameForm::None:
            break;
    }
    return {};
}

}  // namespace PuzzleSaveName
