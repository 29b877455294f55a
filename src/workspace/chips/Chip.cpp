/*
 * Counts the receipts at a chip's inputs and hands the pin values to the kind's ProcessOutput when
 * the count is full. In debug mode receipts are only counted, and processing runs from DebugStep
 * on inputs stored earlier. Both debug handlers are registered in ChipAwake, so a kind that
 * overrides Awake has to call it.
 */
#include "workspace/chips/Chip.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "workspace/chips/Pin.h"
#include "workspace/chips/Propagation.h"
#include "workspace/chips/Simulation.h"

namespace chipsmith {

// The copied pointers still name the original's pins and bounds until RemapReferences runs. Stored
// debug input is not copied.
Chip::Chip(const Chip& other)
    : Component(other),
      inputPins(other.inputPins),
      outputPins(other.outputPins),
      chipName(other.chipName),
      bounds(other.bounds) {}

Vec2 Chip::BoundsSize() {
    // Looked up here too, so the size can be asked for before Awake has run.
    if (!bounds) bounds = node().GetComponent<BoxCollider2D>();
    LOG_FAIL_IF_V(!bounds, "Chip " + chipName + " has no bounds", Vec2{});
    return bounds->Bounds().Size();
}

void Chip::Awake() { ChipAwake(); }

void Chip::ChipAwake() {
    bounds = node().GetComponent<BoxCollider2D>();
    Simulation::onStoreInputDebug.Add(this, [this] { StoreDebugInput(); });
    Simulation::onDebugStep.Add(this, [this] { DebugStep(); });
}

void Chip::Start() { SetPinIndices(); }

void Chip::ReceiveInputSignal(Pin*) {
    const int frame = Simulation::simulationFrame;
    if (lastSimulatedFrame != frame) {
        // Reset and recorded before the init, which re-enters here for the pins it feeds.
        numInputSignalsReceived = 0;
        lastSimulatedFrame = frame;
        InitSimulationFrame();
    }
    // With two inputs, one of them cyclic, a receipt at the other resets the count to 0, the init
    // counts the cyclic pin as 1, and this makes it 2, so the chip processes.
    ++numInputSignalsReceived;
    if (!Simulation::debugMode && numInputSignalsReceived == static_cast<int>(inputPins.size()))
        ProcessCurrentInputs();
}

void Chip::ProcessOutput(std::span<const int>) {}

void Chip::ProcessCurrentInputs() {
    Propagation::Scope scope;
    Propagation::InputBuffer buffer(inputPins.size());
    std::span<int> values = buffer.values();
    for (size_t i = 0; i < inputPins.size(); ++i) values[i] = inputPins[i]->currentState;
    ProcessOutput(values);
}

void Chip::InitSimulationFrame() {
    const int frame = Simulation::simulationFrame;
    // Callers may come here directly. The number is stored before feeding, because a fed pin
    // re-enters through ReceiveInputSignal, which calls this again and must find the step already
    // initialised.
    if (lastSimulationInitFrame == frame) return;
    lastSimulationInitFrame = frame;
    ProcessCycleAndUnconnectedInputs();
}

void Chip::ProcessCycleAndUnconnectedInputs() {
    for (size_t i = 0; i < inputPins.size(); ++i) {
        Pin* pin = inputPins[i];
        if (pin->cyclic)
            ReceiveInputSignal(pin);  // counts with the value it already holds
        else if (!pin->parentPin)
            pin->ReceiveSignal(0);  // an unconnected input reads low
    }
}

std::vector<int> Chip::StateOfInputPins() const {
    std::vector<int> states;
    states.reserve(inputPins.size());
    for (const Pin* pin : inputPins) states.push_back(pin->currentState);
    return states;
}

void Chip::StoreDebugInput() { debugInput = StateOfInputPins(); }

void Chip::DebugStep() {
    // Fails if no input was stored or the pins have changed since; a chip without inputs passes
    // with 0 on both sides.
    LOG_FAIL_IF(debugInput.size() != inputPins.size(), "Chip " + chipName + " has no stored input for a debug step");
    Propagation::Scope scope;
    ProcessOutput(debugInput);
}

void Chip::ResetConnections() {
    for (Pin* pin : inputPins)
        if (pin->parentPin) Pin::RemoveConnection(pin->parentPin, pin);
    for (Pin* pin : outputPins) {
        // The list is detached before the loop, and a child that already has another parent keeps
        // it.
        std::vector<Pin*> children = std::move(pin->childPins);
        pin->childPins.clear();
        for (Pin* child : children)
            if (child->parentPin == pin) child->parentPin = nullptr;
    }
}

void Chip::SetPinIndices() {
    for (size_t i = 0; i < inputPins.size(); ++i) inputPins[i]->index = static_cast<int>(i);
    for (size_t i = 0; i < outputPins.size(); ++i) outputPins[i]->index = static_cast<int>(i);
}

bool Chip::CheckPins(std::span<const int> input, size_t inputs, size_t outputs) const {
    if (input.size() >= inputs && outputPins.size() >= outputs) return true;
    Log::Error("Chip " + chipName + " lacks the pins its kind needs");
    return false;
}

void Chip::RemapReferences(const CloneMap& map) {
    map.MapAll(inputPins);
    map.MapAll(outputPins);
    bounds = map.Map(bounds);
}

}  // namespace chipsmith
