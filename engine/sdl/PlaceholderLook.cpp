/*
 * Computes placeholder colours from the name alone, with no stored state. The hash picks the hue,
 * fixed saturation and value complete the fill, and the outline and label colours are worked out
 * from that fill.
 */
#include "engine/sdl/PlaceholderLook.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kSaturation = 0.55f;
constexpr float kValue = 0.85f;

// `h` counts sixths of the colour circle and `x` is the middle channel. Hue 90 gives h = 1.5 and x
// = c * 0.5, so case 1 sets red to half of c and green to c; `m` then lifts all three channels to
// reach `value`.
Color FromHsv(float hueDegrees, float saturation, float value) {
    const float c = value * saturation;
    const float h = hueDegrees / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

}  // namespace

uint32_t PlaceholderLook::Hash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
        // hashes alike on every platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

Color PlaceholderLook::FillColor(std::string_view name) {
    return FromHsv(static_cast<float>(Hash(name) % 360), kSaturation, kValue);
}

Color PlaceholderLook::OutlineColor(std::string_view name) {
    const Color fill = FillColor(name);
    return {fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1};
}

Color PlaceholderLook::LabelColor(std::string_view name) {
    const Color fill = FillColor(name);
    const float luminance = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
    return luminance > 0.55f ? Color(0.1f, 0.1f, 0.1f, 1) : Color(1, 1, 1, 1);
}

}  // namespace engine
