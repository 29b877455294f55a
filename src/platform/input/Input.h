#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace chipsmith {

// Physical keys, named after their place on a US keyboard.
enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadEnter,
    Escape, Backspace, Delete, Return, Tab, Space,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Plus, Minus, Equals,
    Home, End, PageUp, PageDown, Insert,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// What the back-end saw since the previous frame. "Down" and "Up" are edges of this frame,
// "held" is the state now.
struct InputSnapshot {
    Vec2 pointer;  // screen pixels, origin top-left
    bool buttonDown[3] = {false, false, false};
    bool buttonHeld[3] = {false, false, false};
    bool buttonUp[3] = {false, false, false};
    // Taken by a gesture of its own (a pan): hidden from every other reader until let go.
    bool buttonTaken[3] = {false, false, false};
    // Taken this frame while held since an earlier one: the other readers see it let go.
    bool buttonTakenUp[3] = {false, false, false};
    std::bitset<static_cast<size_t>(Key::Count)> keysDown;
    std::bitset<static_cast<size_t>(Key::Count)> keysHeld;
    // Keys that were held when another key went down this frame, let go since or not: a
    // shortcut typed quickly comes with its modifier's release in the same frame.
    std::bitset<static_cast<size_t>(Key::Count)> keysHeldAtAPress;
    std::string text;  // UTF-8 text typed in this frame
    std::vector<Touch> touches;
    float scrollDelta = 0;
    // A touchpad's pinch this frame, as the growth of the content it asks for (0.1: 10 % larger).
    float pinchDelta = 0;

    // What the back-ends report of a key, not auto-repeated.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Clears the edges (downs, ups, text, ended touches) and keeps what is held.
    void BeginNextFrame();
};

class Engine;

// Read access to one engine's snapshot of the frame, for the system's code: a component gets
// it from input(), other code makes it from the engine it was given.
class Input {
public:
    explicit Input(Engine& engine) : engine_(&engine) {}

    Vec2 mousePosition() const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Takes the button for a gesture of the caller's: from now until it is let go, the reads
    // above report it up (a press begun in an earlier frame ends now for them, released where
    // the pointer is). The caller follows it with GetMouseButtonEvenIfTaken.
    void TakeMouseButton(int button) const;
    bool GetMouseButtonEvenIfTaken(int button) const;
    bool GetKeyDown(Key key) const;
    // Held now, or held when another key went down this frame: a modifier let go in the same
    // frame as the key it modifies still counts.
    bool GetKey(Key key) const;
    bool anyKey() const;  // any key or mouse button held
    // True while a text field has the keyboard: the keys are its own, and shortcuts and
    // keyboard chips must leave them alone.
    bool TextFieldHasKeys() const;
    const std::string& inputString() const;
    int touchCount() const;
    const Touch& GetTouch(int index) const;
    float scrollDelta() const;
    float pinchDelta() const;

private:
    InputSnapshot& Snap() const;
    Engine* engine_;
};

}  // namespace chipsmith
