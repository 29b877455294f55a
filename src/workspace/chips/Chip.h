#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class BoxCollider2D;
class Pin;

// Base of every chip: a node with a rectangular hit area that owns its pins (child nodes).
//
// The step protocol: each receipt at an input pin is counted under the current step number;
// the first receipt of a step resets the count and feeds the chip's cyclic and unconnected
// inputs; when the count reaches the number of input pins the chip processes, once, from the
// pins' current values. ProcessOutput reads its inputs and drives output pins; the values it
// drives propagate after it returns (see Propagation), so it must not read what they change.
class Chip : public Component {
public:
    CHIPSMITH_CLONEABLE(Chip)

    Chip() = default;
    // A copy starts a fresh step count, whatever the original had counted.
    Chip(const Chip& other);

    // What a receipt reads comes first, next to the object's start.
    int numInputSignalsReceived = 0;
    int lastSimulatedFrame = 0;
    int lastSimulationInitFrame = 0;
    std::vector<Pin*> inputPins;
    std::vector<Pin*> outputPins;
    std::string chipName = "Untitled";
    std::vector<int> debugInput;
    BoxCollider2D* bounds = nullptr;

    // World width and height of the hit area.
    Vec2 BoundsSize();

    void Awake() override;
    void Start() override;

    virtual void ReceiveInputSignal(Pin* pin);
    virtual void ProcessOutput(std::span<const int> input);
    // Runs when what ProcessOutput asked to continue after (Propagation::Defer) has propagated.
    virtual void ContinueProcessOutput() {}

    void InitSimulationFrame();
    void ProcessCycleAndUnconnectedInputs();
    std::vector<int> StateOfInputPins() const;
    void StoreDebugInput();
    void DebugStep();
    void ResetConnections();
    void SetPinIndices();

    void RemapReferences(const CloneMap& map) override;

protected:
    // The creation hook of the base alone, for kinds that register more first.
    void ChipAwake();
    // ProcessOutput from the pins' current values, through the reused input buffer.
    void ProcessCurrentInputs();
    // True when `input` has at least `inputs` values and the chip `outputs` output pins; logs if not.
    bool CheckPins(std::span<const int> input, size_t inputs, size_t outputs) const;
};

}  // namespace chipsmith
