#pragma once

// Registers the puzzle skeleton's scene settings under its own name (a base: scenes name its
// puzzles, and references may name it).
void RegisterPuzzleComponentSettings();
