/*
 * Writes log lines wrapped in a colour tag built from the colour's red, green and blue; alpha is
 * ignored.
 */
#include "util/Debug_Vorn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace Utility {

namespace {

// A channel in [0, 1] to 0..255 as 8-bit colours round it.
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::string Debug_Vorn::ColorTag(const engine::Color& color) {
    // The tag is 15 characters plus the terminator, which fits because ToByte clamps each channel
    // to two hex digits; 0.5 becomes 128, written 80.
    char tag[16];
    std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", ToByte(color.r), ToByte(color.g), ToByte(color.b));
    return tag;
}

void Debug_Vorn::LogCor(std::string_view info, const engine::Color& color) {
    engine::Log::Info(ColorTag(color) + std::string(info) + "</color>");
}

}  // namespace Utility
