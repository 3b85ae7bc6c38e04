/*
 * Makes the dial row and its dial known to the scene loader by name, the row with its own two
 * fields on top of the shared puzzle settings.
 */
#include "puzzles/Example/TurnDialsGame/TurnDialsGameComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "puzzles/Example/TurnDialsGame/TurnDial.h"
#include "puzzles/Example/TurnDialsGame/TurnDialsGame.h"
#include "puzzles/PuzzleGameSettings.h"

void RegisterTurnDialsGameComponentSettings() {
    RegisterPuzzleGame<TurnDialsGame>("TurnDialsGame")
        .Field("dials", &TurnDialsGame::dials)
        .Field("openDrawer", &TurnDialsGame::openDrawer);
    engine::ComponentRegistry::Register<TurnDial>("TurnDial").Field("startTurn", &TurnDial::startTurn);
}
