#pragma once

#include <cstdint>

// The screen size in pixels, read from the engine on first use and kept for the rest of the run
// (a new runtime reads it again).
class DeviceData {
public:
    static int ScreenWidth();
    static int ScreenHeight();

private:
    static void Read();

    static inline int screenWidth = -1;
    static inline int screenHeight = -1;
    static inline uint64_t readInRun = 0;
};
