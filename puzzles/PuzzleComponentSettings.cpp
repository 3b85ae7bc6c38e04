/*
 * Registers the bare skeleton with just the four shared puzzle settings.
 */
#include "puzzles/PuzzleComponentSettings.h"

#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleGameSettings.h"

void RegisterPuzzleComponentSettings() { RegisterPuzzleGame<PuzzleGame>("PuzzleGame"); }
