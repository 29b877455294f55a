#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace chipsmith {

void InputSnapshot::BeginNextFrame() {
    for (int i = 0; i < 3; ++i) {
        buttonDown[i] = false;
        buttonUp[i] = false;
        buttonTakenUp[i] = false;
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
    keysHeldAtAPress |= keysHeld;
    keysDown.set(bit);
    keysHeld.set(bit);
}

void InputSnapshot::ReleaseKey(Key key) { keysHeld.reset(static_cast<size_t>(key)); }

static const InputSnapshot& Snap() { return Engine::Current().input; }

static bool ValidButton(int b) { return b >= 0 && b < 3; }

Vec2 Input::mousePosition() { return Snap().pointer; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && !Snap().buttonTaken[b] && Snap().buttonDown[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && !Snap().buttonTaken[b] && Snap().buttonHeld[b]; }
bool Input::GetMouseButtonUp(int b) {
    if (!ValidButton(b)) return false;
    return Snap().buttonTaken[b] ? Snap().buttonTakenUp[b] : Snap().buttonUp[b];
}
void Input::TakeMouseButton(int b) {
    InputSnapshot& s = Engine::Current().input;
    if (!ValidButton(b) || s.buttonTaken[b] || !s.buttonHeld[b]) return;
    s.buttonTaken[b] = true;
    s.buttonTakenUp[b] = !s.buttonDown[b];
}
bool Input::GetMouseButtonEvenIfTaken(int b) { return ValidButton(b) && Snap().buttonHeld[b]; }
bool Input::GetKeyDown(Key k) { return Snap().keysDown.test(static_cast<size_t>(k)); }
bool Input::GetKey(Key k) {
    const auto bit = static_cast<size_t>(k);
    return Snap().keysHeld.test(bit) || Snap().keysHeldAtAPress.test(bit);
}
bool Input::anyKey() {
    const auto& s = Snap();
    return s.keysHeld.any() || s.buttonHeld[0] || s.buttonHeld[1] || s.buttonHeld[2];
}
bool Input::TextFieldHasKeys() { return Engine::Current().ui.FocusedField() != nullptr; }
const std::string& Input::inputString() { return Snap().text; }
int Input::touchCount() { return static_cast<int>(Snap().touches.size()); }
const Touch& Input::GetTouch(int index) { return Snap().touches.at(static_cast<size_t>(index)); }
float Input::scrollDelta() { return Snap().scrollDelta; }
float Input::pinchDelta() { return Snap().pinchDelta; }

}  // namespace chipsmith
