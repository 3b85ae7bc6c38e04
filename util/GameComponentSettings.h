#pragma once

// Registers the scene settings of every component type of the game, so scenes and templates can
// set them by name. Safe to call more than once; the program calls it before loading any content.
//
// Each folder registers its own types in a file of its own, <Name>ComponentSettings.cpp beside
// them, defining Register<Name>ComponentSettings() declared in <Name>ComponentSettings.h (a puzzle
// in puzzles/<chapter>/<Puzzle>/ has one too). The build writes the source of this function from
// those files (util/GameComponentSettings.cpp.in), so a new folder or puzzle adds its file and
// touches nothing else. Folders register in the order util, persistence, media, items, dialogue,
// services, flow, chapters, puzzles, so a type can take over the settings of a base class that
// an earlier folder registered (Base<B>()).
void RegisterGameComponentSettings();
