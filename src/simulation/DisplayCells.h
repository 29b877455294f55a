#pragma once

#include <cstdint>

#include "simulation/ChipKind.h"

namespace chipsmith {

// What a screen and a segment display do with their inputs, shared by the step and its
// recorded replay so that both draw alike.

inline int BinaryToDecimal(const int32_t* bits, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        if (bits[i] == 1) value += 1 << i;
    return value;
}

// 1 - x without overflow for any 32-bit value.
inline int32_t Invert(int32_t x) { return static_cast<int32_t>(1u - static_cast<uint32_t>(x)); }

// A screen's twelve inputs: x (4 bits), y (3 bits), red, green, blue, write, clear to white.
inline void WriteScreenCells(const int32_t* in, int32_t* pixels) {
    if (in[11] == 1) {
        for (int p = 0; p < screen::kPixels * 3; ++p) pixels[p] = 1;  // white
        return;
    }
    if (in[10] != 1) return;
    const int x = BinaryToDecimal(in, 4);
    if (x >= screen::kWidth) return;
    const int y = BinaryToDecimal(in + 4, 3);
    int32_t* cell = pixels + 3 * (x + (screen::kHeight - 1 - y) * screen::kWidth);
    cell[0] = in[7];
    cell[1] = in[8];
    cell[2] = in[9];
}

// A segment keeps its last 0 or 1: high impedance leaves it as it was.
inline void WriteSegmentCells(const int32_t* in, uint32_t inputs, int8_t* segments) {
    for (uint32_t i = 0; i < inputs && i < static_cast<uint32_t>(kSegments); ++i)
        if (in[i] == 0 || in[i] == 1) segments[i] = static_cast<int8_t>(in[i]);
}

}  // namespace chipsmith
