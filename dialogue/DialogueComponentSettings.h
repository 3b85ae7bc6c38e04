#pragma once

// Registers the scene settings of the dialogue components: the transitions, the confirmation box,
// the dialogue player and the conversation recap.
void RegisterDialogueComponentSettings();
