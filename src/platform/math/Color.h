#pragma once

#include <string>

namespace chipsmith {

// Four channels from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct HSV {
    float h = 0, s = 0, v = 0;  // each from 0 to 1
};

namespace ColorUtility {
HSV RGBToHSV(Color c);
Color HSVToRGB(float h, float s, float v);
// Six upper-case hexadecimal digits "RRGGBB", each channel rounded to 0..255.
std::string ToHtmlStringRGB(Color c);
// Parses "RRGGBB" or "#RRGGBB" (and an optional alpha pair); false on malformed text.
bool TryParseHtmlString(const std::string& text, Color& out);
}  // namespace ColorUtility

}  // namespace chipsmith
