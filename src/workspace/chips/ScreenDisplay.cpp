/*
 * Paints one cell of a pixel grid per call. Inputs 0 to 3 select the column, 4 to 6 the row and 7
 * to 9 the colour; 10 enables the write, and 11 clears the grid to white and wins over it.
 */
#include "workspace/chips/ScreenDisplay.h"

#include "platform/graphics/Renderer.h"
#include "platform/services/Log.h"

namespace chipsmith {

void ScreenDisplay::ProcessOutput(std::span<const int> input) {
    LOG_FAIL_IF(input.size() < 12, "Screen " + chipName + " needs 12 inputs");
    if (input[11] == 1) {
        ClearScreen();
        return;
    }
    if (input[10] != 1) return;
    const int x = BinaryToDecimal(input.subspan(0, 4));
    if (x >= width) return;
    const int y = BinaryToDecimal(input.subspan(4, 3));
    // Row 0 is the last row in the list: on an 8 by 8 grid, x = 2 and y = 1 give 2 + 6 * 8 = 50.
    const size_t cell = static_cast<size_t>(x + (height - 1 - y) * width);
    LOG_FAIL_IF(y >= height || cell >= pixels.size() || !pixels[cell], "Screen " + chipName + " lacks pixel cell " + std::to_string(cell));
    pixels[cell]->material().color = Color(static_cast<float>(input[7]), static_cast<float>(input[8]),
                                           static_cast<float>(input[9]), 1);
}

void ScreenDisplay::ClearScreen() {
    for (Renderer* pixel : pixels)
        if (pixel) pixel->material().color = Color::White();
}

int ScreenDisplay::BinaryToDecimal(std::span<const int> bits) {
    // Lowest bit first: 1, 0, 1, 0 is 5.
    int value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == 1) value += 1 << i;
    return value;
}

void ScreenDisplay::RemapReferences(const CloneMap& map) {
    BuiltinChip::RemapReferences(map);
    map.MapAll(pixels);
}

}  // namespace chipsmith
