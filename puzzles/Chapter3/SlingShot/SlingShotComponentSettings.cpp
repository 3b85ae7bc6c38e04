/*
 * Enters the SlingShot component type in the registry under the name "SlingShot".
 */
#include "puzzles/Chapter3/SlingShot/SlingShotComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "puzzles/Chapter3/SlingShot/SlingShot.h"

void RegisterSlingShotComponentSettings() { engine::ComponentRegistry::Register<SlingShot>("SlingShot"); }
