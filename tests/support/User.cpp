/*
 * Turns gestures given in world coordinates into pointer, key and touch input on the platform, and
 * runs frames so that the scene sees each state. Positions go through the main camera's
 * projection, and the last one is kept as the start of the next held move. Longer gestures are
 * built from shorter ones, so their frames add up: a default Drag takes one for the press, four
 * for the moves and one for the release.
 */
#include "support/User.h"

#include <cmath>

#include "platform/graphics/Camera.h"
#include "platform/scene/Node.h"

namespace chipsmith {

Camera& User::camera() {
    if (Camera* main = platform_.engine.graphics.MainCamera()) return *main;
    Node* node = platform_.engine.scene.CreateRoot("Main Camera");
    node->tag = "MainCamera";
    node->SetLocalPosition({0, 0, -10});
    return *node->AddComponent<Camera>();
}

Vec2 User::ToScreen(Vec2 world) { return camera().WorldToScreenPoint({world.x, world.y, 0}); }

Vec2 User::ToWorld(Vec2 screen) { return camera().ScreenToWorldPoint({screen.x, screen.y, 0}).XY(); }

void User::MoveTo(Vec2 world) {
    pointerWorld_ = world;
    platform_.MovePointer(ToScreen(world));
}

void User::Press(Vec2 world, MouseButton button) {
    MoveTo(world);
    platform_.Press(button);
    Frame();
}

void User::Release(MouseButton button) {
    platform_.Release(button);
    Frame();
}

void User::Release(Vec2 world, MouseButton button) {
    MoveTo(world);
    Release(button);
}

void User::Click(Vec2 world, MouseButton button) {
    Press(world, button);
    Release(button);
}

void User::MoveHeld(Vec2 to, int steps) {
    // Copied first because MoveTo overwrites pointerWorld_ on each step. From x = 0 to 8 in 4
    // steps the pointer visits 2, 4, 6 and 8; with 0 steps it does not move.
    const Vec2 from = pointerWorld_;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t);
        Frame();
    }
}

void User::Drag(Vec2 from, Vec2 to, int steps, MouseButton button) {
    Press(from, button);
    MoveHeld(to, steps);
    Release(button);
}

void User::PressKey(Key key) {
    HoldKey(key);
    ReleaseKey(key);
}

void User::HoldKey(Key key) {
    platform_.KeyDown(key);
    Frame();
}

void User::ReleaseKey(Key key) {
    platform_.KeyUp(key);
    Frame();
}

void User::Chord(Key modifier, Key key) {
    HoldKey(modifier);
    HoldKey(key);
    // Both keys go up ahead of a single frame, so a chord takes three frames.
    platform_.KeyUp(key);
    platform_.KeyUp(modifier);
    Frame();
}

void User::Type(const std::string& utf8) {
    platform_.Type(utf8);
    Frame();
}

void User::TouchBegin(Vec2 world, int tapCount, int fingerId) {
    pointerWorld_ = world;
    platform_.TouchBegin(ToScreen(world), tapCount, fingerId);
    Frame();
}

void User::TouchMove(Vec2 world, int fingerId) {
    pointerWorld_ = world;
    platform_.TouchMove(ToScreen(world), fingerId);
    Frame();
}

void User::TouchEnd(int fingerId) {
    platform_.TouchEnd(fingerId);
    Frame();
}

void User::Tap(Vec2 world, int tapCount) {
    TouchBegin(world, tapCount);
    TouchEnd();
}

void User::Wait(float seconds) {
    const float frame = 1 / 60.f;
    // The small subtraction keeps float rounding from adding a frame: for 0.2 s a quotient of
    // 12.000001 would round up to 13 instead of 12. Zero seconds gives 0 frames.
    const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-4f));
    Frames(frames, frame);
}

}  // namespace chipsmith
