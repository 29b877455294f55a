#pragma once

#include <string>

#include "platform/math/Vector.h"

namespace chipsmith {

// Sizes of rendered text. Sizes are in the unit of the font size: a label of font size 10
// measures in the same unit as its font size (pixels on screen, world units scaled by the label).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Vec2 Measure(const std::string& plainText, float fontSize, bool bold = false) const = 0;
};

}  // namespace chipsmith
