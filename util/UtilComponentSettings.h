#pragma once

// Registers the helper components: the effect and pointer listeners and the timer manager.
void RegisterUtilComponentSettings();
