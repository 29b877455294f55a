#pragma once

#include <span>
#include <vector>

#include "editor/chips/BuiltinChip.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Renderer;

// A dot-matrix screen. Inputs: x on pins 0 to 3 and y (from the bottom) on pins 4 to 6, least
// significant bit first; red, green, blue on 7 to 9; write on 10; clear on 11.
class ScreenDisplay : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(ScreenDisplay)

    int width = 12;
    int height = 8;
    // One cell per pixel, row by row from the top-left; each cell's colour is its material's.
    Linked<std::vector<Renderer*>> pixels{this};

    ChipKind Kind() const override { return ChipKind::Screen; }
    // Colours pixel cell `cell` with the channels as the circuit wrote them (0 gives 0, 1 gives 1).
    void ShowPixel(int cell, int red, int green, int blue);
    void ClearScreen();

};

}  // namespace chipsmith
