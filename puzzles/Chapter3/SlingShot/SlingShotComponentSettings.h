#pragma once

// Registers the scene settings of the chapter 3 slingshot.
void RegisterSlingShotComponentSettings();
