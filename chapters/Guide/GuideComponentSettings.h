#pragma once

// Registers the scene settings of the guide chapter's manager and its chair.
void RegisterGuideComponentSettings();
