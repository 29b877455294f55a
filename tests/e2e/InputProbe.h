/*
 * Keeps what each frame's input snapshot held, so that a test can send window events, let frames
 * run and then compare. The counts and the typed text build up over the probe's life, while the
 * pointer fields hold the latest left press.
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
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) ++touchBegins;
        // Follows the first touch only, and keeps the highest count after that touch has ended.
        if (Input::touchCount() > 0) maxTapCount = std::max(maxTapCount, Input::GetTouch(0).tapCount);
        if (Input::GetMouseButtonDown(0)) {
            ++leftPresses;
            pointerAtPress = Input::mousePosition();
            // Asked in the frame of the press, since the pointer may have moved on before the test
            // looks.
            pointerOverUIAtPress = Engine::Current().ui.PointerOverUI();
        }
        typed += Input::inputString();
    }
};

}  // namespace chipsmith::e2e
