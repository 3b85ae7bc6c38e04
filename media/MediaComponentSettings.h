#pragma once

// Registers the scene settings of the sound, cut-scene and asset bundle components.
void RegisterMediaComponentSettings();
