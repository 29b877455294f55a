/*
 * Lets one component serve as either an input or an output of a circuit. As an input it toggles
 * when pressed and drives its output pin when told to send; as an output it copies what its input
 * pin receives and displays it.
 */
#include "workspace/chips/Signal.h"

#include "platform/graphics/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "workspace/chips/Pin.h"

namespace chipsmith {

void Signal::Start() {
    SetPinIndices();
    SetCol();
    node().SetLocalRotation(side == Side::Right ? 180.0f : 0.0f);
}

void Signal::Update() {
    SetPinIndices();
    // Repeated each frame, so the pin's type follows a change of role.
    if (!IsInput() && !inputPins.empty()) inputPins[0]->pinType = Pin::PinType::ChipInput;
    if (IsInput() && !outputPins.empty()) outputPins[0]->pinType = Pin::PinType::ChipOutput;
    if (IsInput() && PressedThisFrame()) ToggleActive();
}

void Signal::SetCol() {
    if (indicatorRenderer) indicatorRenderer->material().color = currentState == 1 ? onColour : offColour;
}

void Signal::ToggleActive() {
    if (!IsInput()) return;
    // Only the state and the colour change here; the new value reaches the pin with the next
    // SendSignal, which a simulation step calls.
    currentState = 1 - currentState;
    SetCol();
}

void Signal::SendSignal() {
    if (!IsInput()) return;
    node().tag = "Zoom";
    LOG_FAIL_IF(outputPins.empty(), "Signal " + signalName + " has no output pin");
    outputPins[0]->ReceiveSignal(currentState);
}

void Signal::SendSignal(int signal) {
    if (!IsInput()) return;
    currentState = signal;
    LOG_FAIL_IF(outputPins.empty(), "Signal " + signalName + " has no output pin");
    outputPins[0]->ReceiveSignal(signal);
    SetCol();
}

void Signal::ReceiveInputSignal(Pin* inputPin) {
    if (IsInput()) return;
    currentState = inputPin->currentState;
    SetDisplayState(currentState);
}

void Signal::UpdateSignalName(const std::string& newName) {
    signalName = newName;
    // The pin that carries the name depends on the role.
    auto& pins = IsInput() ? outputPins : inputPins;
    if (!pins.empty()) pins[0]->pinName = newName;
}

}  // namespace chipsmith
