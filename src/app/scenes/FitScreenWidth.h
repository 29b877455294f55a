#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

// Keeps the width of the interface element on its node at the screen's width less `margin`, so
// a bar along an edge of the window spans it whatever the window's size.
class FitScreenWidth final : public Component {
public:
    CHIPSMITH_CLONEABLE(FitScreenWidth)

    float margin = 0;  // pixels, both sides together

    void Update() override;
};

}  // namespace chipsmith
