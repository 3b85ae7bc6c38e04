/*
 * Two plain value types for colours, one with float channels for arithmetic and one with bytes for
 * pixels. The operators treat alpha like the other channels and do not clamp, so results can leave
 * the range 0 to 1.
 */
#pragma once

#include <cstdint>

namespace engine {

// A linear RGBA colour with float channels in [0, 1].
struct Color {
    // The default is opaque black, not transparent; clear() gives the latter.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    // Not pure yellow: the green and blue channels are 235/255 and 4/255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    // Subtracting one opaque colour from another leaves alpha 0, so use WithAlpha when the result
    // should be visible.
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    constexpr bool operator==(const Color&) const = default;
};

// An 8-bit RGBA colour, as texture pixels store it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
