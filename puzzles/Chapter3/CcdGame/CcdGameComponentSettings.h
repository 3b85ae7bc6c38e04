#pragma once

// Registers the scene settings of the chapter 3 console.
void RegisterCcdGameComponentSettings();
