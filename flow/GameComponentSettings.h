#pragma once

// Registers the scene settings of the game's own components, so scenes and templates can set
// them by name. Safe to call more than once; the program calls it before loading any content.
void RegisterGameComponentSettings();
