/*
 * Channel-wise arithmetic on float RGBA, with conversions from 8-bit values and to and from HSV.
 * The operators do not clamp, so results can leave 0..1.
 */
#pragma once
// Colours as four floats in 0..1.
#include <cstdint>

namespace bb {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels.
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// From 0xRRGGBB.
    static constexpr Color hex(uint32_t rgb) {
        // For 0xFF8000 this passes 255, 128, 0, giving about (1, 0.502, 0) with alpha 1.
        return rgb8(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255));
    }
    // Alpha is scaled along with the colour; withAlpha sets it back when only the brightness
    // should change.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// t is not clamped: 0 gives a, 1 gives b, and 2 goes as far again past b.
inline constexpr Color lerp(Color a, Color b, float t) { return a + (b - a) * t; }

/// Hue, saturation and value, each in 0..1.
struct Hsv {
    float h = 0, s = 0, v = 0;
};
Hsv rgbToHsv(Color c);
Color hsvToRgb(float h, float s, float v, float alpha = 1);

} // namespace bb
