/*
 * Gathers from the input snapshot, over successive updates, events that last a single frame, so
 * that a test can check them afterwards.
 */
#pragma once

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace chipsmith::e2e {

// Records what the frames saw of the input snapshot.
class InputProbe final : public Component {
public:
    CHIPSMITH_CLONEABLE(InputProbe)

    int maxTapCount = 0;
    int touchBegins = 0;
    int leftPresses = 0;
    bool pointerOverUIAtPress = false;
    Vec2 pointerAtPress;
    std::string typed;

    void Update() override {
        for (int i = 0; i < input().touchCount(); ++i)
            if (input().GetTouch(i).phase == TouchPhase::Began) ++touchBegins;
        if (input().touchCount() > 0) maxTapCount = std::max(maxTapCount, input().GetTouch(0).tapCount);
        if (input().GetMouseButtonDown(0)) {
            ++leftPresses;
            // Overwritten at each press, so position and UI flag describe the latest one: after
            // three presses leftPresses is 3 and both belong to the third.
            pointerAtPress = input().mousePosition();
            pointerOverUIAtPress = engine().ui.PointerOverUI(engine().input.pointer);
        }
        typed += input().inputString();
    }
};

}  // namespace chipsmith::e2e
