/*
 * Enters the CcdGame component type in the registry under the name "CcdGame".
 */
#include "puzzles/Chapter3/CcdGame/CcdGameComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "puzzles/Chapter3/CcdGame/CcdGame.h"

void RegisterCcdGameComponentSettings() { engine::ComponentRegistry::Register<CcdGame>("CcdGame"); }
