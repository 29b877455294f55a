#pragma once

#include "platform/math/Color.h"

namespace chipsmith {

// The colours in which signal values are shown. One palette is shared (by std::shared_ptr) by
// every interface signal, bus, constant and wire made from the same templates.
struct Palette {
    Color onCol{0.92f, 0.25f, 0.25f, 1};
    Color offCol{0.13f, 0.14f, 0.18f, 1};
    Color highZCol{0.35f, 0.35f, 0.4f, 1};
    Color nonInteractableCol{0.4f, 0.4f, 0.4f, 0.5f};
};

}  // namespace chipsmith
