#pragma once

// Registers the scene settings of chapter 1's statue conversation.
void RegisterStatueDialogueComponentSettings();
