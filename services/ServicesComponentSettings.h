#pragma once

// Registers the scene settings of the hint components: the hint manager, the hint prompt and the
// floating tips.
void RegisterServicesComponentSettings();
