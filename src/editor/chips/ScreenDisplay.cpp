/*
 * Recolours the screen's pixel cells through their renderers' materials. A cell that is out of
 * range or has no renderer is skipped, so callers need no check.
 */
#include "editor/chips/ScreenDisplay.h"

#include "platform/graphics/Renderer.h"

namespace chipsmith {

void ScreenDisplay::ShowPixel(int cell, int red, int green, int blue) {
    if (cell < 0 || static_cast<size_t>(cell) >= pixels.size() || !pixels[static_cast<size_t>(cell)]) return;
    pixels[static_cast<size_t>(cell)]->material().color =
        Color(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1);
}

void ScreenDisplay::ClearScreen() {
    for (Renderer* pixel : pixels)
        if (pixel) pixel->material().color = Color::White();
}

}  // namespace chipsmith
