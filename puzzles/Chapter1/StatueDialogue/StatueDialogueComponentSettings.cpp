/*
 * Enters the StatueDialogue type in the component registry under the name "StatueDialogue".
 */
#include "puzzles/Chapter1/StatueDialogue/StatueDialogueComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "puzzles/Chapter1/StatueDialogue/StatueDialogue.h"

void RegisterStatueDialogueComponentSettings() {
    engine::ComponentRegistry::Register<StatueDialogue>("StatueDialogue");
}
