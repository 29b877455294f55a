/*
 * Converts colours between RGB, HSV and hexadecimal text with free functions that keep no state.
 * Hue covers a full turn from 0 to 1, not degrees. HSV carries no alpha, so a round trip through
 * it comes back opaque.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace chipsmith::ColorUtility {

HSV RGBToHSV(Color c) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float delta = mx - mn;
    HSV out;
    out.v = mx;
    out.s = mx > 0 ? delta / mx : 0;
    // Grey has no hue; returning here leaves h at 0 and avoids dividing by a zero delta.
    if (delta <= 0) return out;
    float h;
    if (mx == c.r) {
        h = (c.g - c.b) / delta;
    } else if (mx == c.g) {
        h = 2 + (c.b - c.r) / delta;
    } else {
        h = 4 + (c.r - c.g) / delta;
    }
    h /= 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps to
    // 0.917.
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

Color HSVToRGB(float h, float s, float v) {
    if (s <= 0) return {v, v, v, 1};
    h = h - std::floor(h);
    float sector = h * 6;
    // A tiny negative hue can round to exactly 1 above, giving sector 6; the remainder brings it
    // back to red.
    int i = static_cast<int>(std::floor(sector)) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// Clamping keeps each channel to two digits, so six digits and the terminator fit the caller's
// buffer; 0.5 scales to 127.5, rounds to 128 and prints as 80.
static int ToByte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::string ToHtmlStringRGB(Color c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buffer;
}

static int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool TryParseHtmlString(const std::string& text, Color& out) {
    std::string_view s = text;
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        // The caller's colour is still untouched here, so a failed parse leaves it as it was.
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace chipsmith::ColorUtility
