/*
 * Holds a frame's input and answers reads of it. Key events enter the engine's snapshot through
 * PressKey and ReleaseKey, Input reads them from there, and BeginNextFrame drops the edges between
 * frames. A button claimed with TakeMouseButton reads as up to the ordinary calls, while
 * GetMouseButtonEvenIfTaken still sees it held.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace chipsmith {

void InputSnapshot::BeginNextFrame() {
    for (int i = 0; i < 3; ++i) {
        buttonDown[i] = false;
        buttonUp[i] = false;
        buttonTakenUp[i] = false;
        // The mark outlasts the release until this call, so in the frame of the release
        // GetMouseButtonUp still answers from buttonTakenUp and hides the real up.
        if (!buttonHeld[i]) buttonTaken[i] = false;
    }
    keysDown.reset();
    keysHeldAtAPress.reset();
    text.clear();
    scrollDelta = 0;
    pinchDelta = 0;
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches) t.phase = TouchPhase::Stationary;
}

void InputSnapshot::PressKey(Key key) {
    const auto bit = static_cast<size_t>(key);
    // Merged before the new key's own bit is set. With LeftControl held, C pressed and LeftControl
    // let go in one frame, GetKey(LeftControl) stays true until BeginNextFrame.
    keysHeldAtAPress |= keysHeld;
    keysDown.set(bit);
    keysHeld.set(bit);
}

void InputSnapshot::ReleaseKey(Key key) { keysHeld.reset(static_cast<size_t>(key)); }

InputSnapshot& Input::Snap() const { return engine_->input; }

static bool ValidButton(int b) { return b >= 0 && b < 3; }

Vec2 Input::mousePosition() const { return Snap().pointer; }
bool Input::GetMouseButtonDown(int b) const { return ValidButton(b) && !Snap().buttonTaken[b] && Snap().buttonDown[b]; }
bool Input::GetMouseButton(int b) const { return ValidButton(b) && !Snap().buttonTaken[b] && Snap().buttonHeld[b]; }
bool Input::GetMouseButtonUp(int b) const {
    if (!ValidButton(b)) return false;
    return Snap().buttonTaken[b] ? Snap().buttonTakenUp[b] : Snap().buttonUp[b];
}
void Input::TakeMouseButton(int b) const {
    InputSnapshot& s = Snap();
    if (!ValidButton(b) || s.buttonTaken[b] || !s.buttonHeld[b]) return;
    s.buttonTaken[b] = true;
    // A press from an earlier frame ends for the other readers with one up; a press of this same
    // frame gets none.
    s.buttonTakenUp[b] = !s.buttonDown[b];
}
bool Input::GetMouseButtonEvenIfTaken(int b) const { return ValidButton(b) && Snap().buttonHeld[b]; }
bool Input::GetKeyDown(Key k) const { return Snap().keysDown.test(static_cast<size_t>(k)); }
bool Input::GetKey(Key k) const {
    const auto bit = static_cast<size_t>(k);
    return Snap().keysHeld.test(bit) || Snap().keysHeldAtAPress.test(bit);
}
bool Input::anyKey() const {
    const auto& s = Snap();
    return s.keysHeld.any() || s.buttonHeld[0] || s.buttonHeld[1] || s.buttonHeld[2];
}
bool Input::TextFieldHasKeys() const { return engine_->ui.FocusedField() != nullptr; }
const std::string& Input::inputString() const { return Snap().text; }
int Input::touchCount() const { return static_cast<int>(Snap().touches.size()); }
const Touch& Input::GetTouch(int index) const { return Snap().touches.at(static_cast<size_t>(index)); }
float Input::scrollDelta() const { return Snap().scrollDelta; }
float Input::pinchDelta() const { return Snap().pinchDelta; }

}  // namespace chipsmith
