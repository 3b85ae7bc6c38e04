/*
 * Caches the screen size in statics shared by both getters, so a resize during a run goes
 * unnoticed once a width has been read.
 */
#include "util/DeviceData.h"

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

void DeviceData::Read() {
    const uint64_t run = engine::Runtime::Current().serial();
    if (readInRun == run && screenWidth != -1) return;
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    readInRun = run;
}

int DeviceData::ScreenWidth() {
    Read();
    return screenWidth;
}

int DeviceData::ScreenHeight() {
    Read();
    return screenHeight;
}
