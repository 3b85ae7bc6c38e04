#pragma once

namespace engine {

// Registers the settings of the engine's own components (render and UI) and the name tables of
// their enums. The component registry calls it before its first lookup.
void RegisterEngineComponentSettings();

}  // namespace engine
