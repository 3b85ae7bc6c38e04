#pragma once

#include <string>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "items/InteractableCallBack.h"
#include "items/InteractableShowAndHide.h"
#include "puzzles/PuzzleGame.h"

// Registers a puzzle's component type with the scene settings every puzzle shares (enter, quit,
// passGame, reset); the puzzle adds its own fields to the builder it returns. The shared settings
// are added here rather than inherited, so a puzzle's registration does not depend on the order in
// which the folders register.
template <class Puzzle>
engine::ComponentTypeBuilder<Puzzle> RegisterPuzzleGame(std::string name) {
    static_assert(std::is_base_of_v<PuzzleGame, Puzzle>, "a puzzle derives from PuzzleGame");
    return engine::ComponentRegistry::Register<Puzzle>(std::move(name))
        .Field("enter", &PuzzleGame::enter)
        .Field("quit", &PuzzleGame::quit)
        .Field("passGame", &PuzzleGame::passGame)
        .Field("reset", &PuzzleGame::reset);
}
