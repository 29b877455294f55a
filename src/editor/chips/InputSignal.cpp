/*
 * Shows a stored input value and flips it between 0 and 1 when pressed. With workspace edits at
 * hand the press goes through them as a list of one signal, otherwise it toggles directly.
 */
#include "editor/chips/InputSignal.h"

#include <span>

#include "editor/chips/Pin.h"
#include "editor/edits/WorkspaceEdits.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

void InputSignal::Start() {
    SetPinIndices();
    SetDisplayState(currentState);
}

void InputSignal::Update() {
    if (!PressedThisFrame()) return;
    if (edits) {
        ChipSignal* self = this;
        edits->ToggleInputs(std::span(&self, 1));
    } else {
        ToggleActive();
    }
}

bool InputSignal::TakesPressAt(Vec2 world) const { return interactable && OnIndicator(world); }

void InputSignal::ToggleActive() {
    currentState = 1 - currentState;
    SetDisplayState(currentState);
}

void InputSignal::UpdateSignalName(const std::string& newName) {
    signalName = newName;
    // The pin carries its own copy of the name, so both change together.
    if (!outputPins.empty()) outputPins[0]->pinName = newName;
}

}  // namespace chipsmith
