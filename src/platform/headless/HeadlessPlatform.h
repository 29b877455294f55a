#pragma once

#include <string>

#include "platform/headless/HeadlessFileDialog.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessSettingsStore.h"
#include "platform/headless/HeadlessTextMetrics.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

// The back-end without a window: virtual time, scripted input, services that record what was
// asked of them. Tests and the command-line runner build one and call Frame().
//
// Input helpers write the snapshot of the next frame, in screen pixels (origin top-left). Edges
// (a press, a release, a key going down, typed text, a touch beginning or ending) last one
// frame; what is held stays held until released.
class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // The services come before the engine, which borrows them.
    HeadlessSettingsStore settings;
    HeadlessTextMetrics textMetrics;
    HeadlessFileDialog fileDialog;
    HeadlessScreen screen;
    Engine engine;

    InputSnapshot& input() { return engine.input; }

    // One whole frame: the snapshot routed to the interface, the engine's frame, then the
    // snapshot's edges cleared for the next one.
    void Frame(float deltaTime = 1 / 60.f);
    void Frames(int count, float deltaTime = 1 / 60.f);

    void MovePointer(Vec2 screenPoint);
    void Press(MouseButton button = MouseButton::Left);
    void Release(MouseButton button = MouseButton::Left);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Text typed in the frame (UTF-8). Keys and text are separate: KeyDown types nothing.
    void Type(const std::string& utf8);
    void Scroll(float delta) { engine.input.scrollDelta += delta; }
    // A touchpad's pinch (0.1: the content 10 % larger).
    void Pinch(float delta) { engine.input.pinchDelta += delta; }

    // Touches. Like a phone, the first finger also drives the pointer and the primary button
    // unless simulateMouseWithTouches is off. Begin and end a touch in different frames.
    bool simulateMouseWithTouches = true;
    void TouchBegin(Vec2 screenPoint, int tapCount = 1, int fingerId = 0);
    void TouchMove(Vec2 screenPoint, int fingerId = 0);
    void TouchEnd(int fingerId = 0);

private:
    Touch* FindTouch(int fingerId);
    bool IsFirstTouch(const Touch* t) const;
};

}  // namespace chipsmith
