#pragma once

// Registers the scene settings of the dial row.
void RegisterTurnDialsGameComponentSettings();
