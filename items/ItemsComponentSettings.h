#pragma once

// Registers the scene settings of the inventory bar and its slots.
void RegisterItemsComponentSettings();
