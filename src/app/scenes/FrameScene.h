#pragma once

#include "platform/math/Color.h"

namespace chipsmith {

class Scene;

// A stand-in for the workspace until it is assembled: the main camera over the theme's
// background and the edit area's frame, centred, kept whole in view at any window shape.
struct FrameScene {
    static constexpr float kEditAreaWidth = 14;
    static constexpr float kEditAreaHeight = 8;
    // Room beside the area that stays visible too (the interface bars will stand there).
    static constexpr float kMargin = 1.5f;
    static constexpr Color kBackground{0.1792453f, 0.1792453f, 0.1792453f, 1};
    static constexpr Color kFrame{0.1792453f + 0.0660377f, 0.1792453f + 0.0660377f, 0.1792453f + 0.0660377f, 1};

    static void Build(Scene& scene);
};

}  // namespace chipsmith
