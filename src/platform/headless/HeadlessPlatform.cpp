/*
 * Drives the engine by hand: the input helpers write into the engine's input snapshot, and Frame
 * consumes it. Call the helpers before the frame that should see them. Touches are kept in the
 * snapshot's list by finger id, and the first one can also act as the mouse through MovePointer,
 * Press and Release.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace chipsmith {

HeadlessPlatform::HeadlessPlatform()
    : engine(PlatformServices{&settings, &textMetrics, &fileDialog, &screen}) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// The interface is routed first so that the engine's frame runs on input it has already seen.
// Clearing comes last, or the frame would miss its presses and releases.
void HeadlessPlatform::Frame(float deltaTime) {
    engine.ui.Route(engine.input);
    engine.RunFrame(deltaTime);
    engine.input.BeginNextFrame();
}

void HeadlessPlatform::Frames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) Frame(deltaTime);
}

void HeadlessPlatform::MovePointer(Vec2 screenPoint) { engine.input.pointer = screenPoint; }

// Down marks the edge and held the state. Press and Release within one frame leave down and up
// both set, with held false.
void HeadlessPlatform::Press(MouseButton button) {
    const auto b = static_cast<size_t>(button);
    engine.input.buttonDown[b] = true;
    engine.input.buttonHeld[b] = true;
}

void HeadlessPlatform::Release(MouseButton button) {
    const auto b = static_cast<size_t>(button);
    engine.input.buttonUp[b] = true;
    engine.input.buttonHeld[b] = false;
}

void HeadlessPlatform::KeyDown(Key key) { engine.input.PressKey(key); }

void HeadlessPlatform::KeyUp(Key key) { engine.input.ReleaseKey(key); }

void HeadlessPlatform::Type(const std::string& utf8) { engine.input.text += utf8; }

// The result points into the touch list, so use it before another touch is added.
Touch* HeadlessPlatform::FindTouch(int fingerId) {
    auto& touches = engine.input.touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

bool HeadlessPlatform::IsFirstTouch(const Touch* t) const {
    return !engine.input.touches.empty() && &engine.input.touches.front() == t;
}

void HeadlessPlatform::TouchBegin(Vec2 screenPoint, int tapCount, int fingerId) {
    LOG_FAIL_IF(FindTouch(fingerId), "TouchBegin: finger " + std::to_string(fingerId) + " is already down");
    engine.input.touches.push_back(Touch{fingerId, screenPoint, TouchPhase::Began, tapCount});
    // The new touch is already counted, so a size of 1 means no other finger was listed. A second
    // finger makes it 2 and presses nothing.
    if (simulateMouseWithTouches && engine.input.touches.size() == 1) {
        MovePointer(screenPoint);
        Press();
    }
}

void HeadlessPlatform::TouchMove(Vec2 screenPoint, int fingerId) {
    Touch* t = FindTouch(fingerId);
    LOG_FAIL_IF(!t, "TouchMove: finger " + std::to_string(fingerId) + " is not down");
    t->position = screenPoint;
    // A touch that begins and moves in the same frame stays Began at its new position; otherwise
    // the frame would never see it begin.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (simulateMouseWithTouches && IsFirstTouch(t)) MovePointer(screenPoint);
}

void HeadlessPlatform::TouchEnd(int fingerId) {
    Touch* t = FindTouch(fingerId);
    LOG_FAIL_IF(!t, "TouchEnd: finger " + std::to_string(fingerId) + " is not down");
    // The touch stays in the list with its final position, so the coming frame can still see it
    // end.
    t->phase = TouchPhase::Ended;
    if (simulateMouseWithTouches && IsFirstTouch(t)) Release();
}

}  // namespace chipsmith
