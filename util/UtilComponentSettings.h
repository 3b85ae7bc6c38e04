#pragma once

// Registers the helper components: the effect and pointer listeners, the timer manager and the
// small UI widgets.
void RegisterUtilComponentSettings();
