#pragma once

// Registers the scene settings of the game flow's components: the chapter progression, the
// chapter manager base and the scene UI hub.
void RegisterFlowComponentSettings();
