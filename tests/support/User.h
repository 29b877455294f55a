#pragma once

#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace chipsmith {

class Camera;

// A test acting as a user of the scene that runs on `platform`, in world coordinates of the main
// camera. Every action that a user does in one gesture runs the frames it takes: Press and
// Release run one frame each, Click two, Drag one per step. MoveTo only sets the pointer for the
// next frame, so a test can combine it with other input of the same frame.
class User {
public:
    explicit User(HeadlessPlatform& platform) : platform_(platform) {}

    // The main camera, or a camera created for the user (named "Main Camera", tagged
    // "MainCamera", at z = -10, half-height 5) when the scene has none.
    Camera& camera();
    Vec2 ToScreen(Vec2 world);
    Vec2 ToWorld(Vec2 screen);

    void MoveTo(Vec2 world);
    void Press(Vec2 world, MouseButton button = MouseButton::Left);
    void Release(MouseButton button = MouseButton::Left);
    void Release(Vec2 world, MouseButton button = MouseButton::Left);
    void Click(Vec2 world, MouseButton button = MouseButton::Left);
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 4, MouseButton button = MouseButton::Left);
    // Moves the held pointer without releasing, one frame per step.
    void MoveHeld(Vec2 to, int steps = 1);

    // A key pressed and released: down in one frame, up in the next.
    void PressKey(Key key);
    void HoldKey(Key key);
    void ReleaseKey(Key key);
    // Several keys held together, the last one going down while the others are held
    // (a shortcut such as Ctrl+C), then all released.
    void Chord(Key modifier, Key key);
    void Type(const std::string& utf8);

    // A tap of one finger: touch begins (with `tapCount`), then ends in the next frame.
    void Tap(Vec2 world, int tapCount = 1);
    void TouchBegin(Vec2 world, int tapCount = 1, int fingerId = 0);
    void TouchMove(Vec2 world, int fingerId = 0);
    void TouchEnd(int fingerId = 0);

    void Frame(float deltaTime = 1 / 60.f) { platform_.Frame(deltaTime); }
    void Frames(int count, float deltaTime = 1 / 60.f) { platform_.Frames(count, deltaTime); }
    // Frames of 1/60 s until at least `seconds` of virtual time have passed.
    void Wait(float seconds);

private:
    HeadlessPlatform& platform_;
    Vec2 pointerWorld_{};
};

}  // namespace chipsmith
