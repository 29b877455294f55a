/*
 * Runs the workspace's circuit from the scene's frame loop and from the debug and single-step
 * calls. Each of them goes through Begin, one circuit operation and Finish, in that order. The
 * driver's fields hold the settings and clock progress between runs, and the circuit works on a
 * copy of them.
 */
#include "editor/chips/Simulation.h"

#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkspaceCircuit.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Random.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

int Simulation::PlatformBits::Draw() { return Random::Range(0, 2); }

Simulation::Simulation() : workspace_(std::make_unique<WorkspaceCircuit>(random_)) {}

// A copy drives a circuit of its own.
Simulation::Simulation(const Simulation& other)
    : Component(other),
      chipEditor(other.chipEditor),
      minStepTime(other.minStepTime),
      lastStepTime(other.lastStepTime),
      clockCycleDuration(other.clockCycleDuration),
      clockEnabled(other.clockEnabled),
      cycleTimeLeft(other.cycleTimeLeft),
      currentClockState(other.currentClockState),
      debugMode(other.debugMode),
      workspace_(std::make_unique<WorkspaceCircuit>(random_)) {}

Simulation::~Simulation() = default;

// Starts the countdown at a full duration instead of the field's default of 0.
void Simulation::Awake() { cycleTimeLeft = clockCycleDuration; }

Circuit& Simulation::Begin() {
    // Comes first, so that the circuit matches the chip editor before anything runs on it.
    workspace_->Sync(chipEditor.get());
    Circuit& circuit = workspace_->circuit();
    circuit.minStepTime = minStepTime;
    circuit.lastStepTime = lastStepTime;
    circuit.clockCycleDuration = clockCycleDuration;
    circuit.clockEnabled = clockEnabled;
    circuit.cycleTimeLeft = cycleTimeLeft;
    circuit.clockState = currentClockState;
    circuit.debugMode = debugMode;
    return circuit;
}

void Simulation::Finish() {
    const Circuit& circuit = workspace_->circuit();
    // Begin overwrites these three in the circuit every time, so progress not taken back here
    // would be lost at the next run. The other settings only go in.
    lastStepTime = circuit.lastStepTime;
    cycleTimeLeft = circuit.cycleTimeLeft;
    currentClockState = circuit.clockState;
    workspace_->Show();
}

void Simulation::Update() {
    Circuit& circuit = Begin();
    // What is typed into a text field is not for the keyboard chips.
    KeyboardInput keys;
    if (!input().TextFieldHasKeys()) {
        keys.anyKeyHeld = input().anyKey();
        // Decoding starts at offset 0, so of several characters typed in one frame the first is
        // passed on.
        if (const std::string& typed = input().inputString(); !typed.empty()) keys.typed = utf8::Decode(typed, 0);
    }
    circuit.Frame({engine().clock.time, engine().clock.deltaTime, keys});
    Finish();
}

// Also switches the clock on. The countdown under way is kept: with 0.4 left, a new duration of
// 0.1 does not shorten it here.
void Simulation::SetClockSpeed(float speed) {
    clockEnabled = true;
    clockCycleDuration = speed;
}

void Simulation::DebugStep() {
    Begin().DebugStep();
    Finish();
}

void Simulation::DebugClockCycle() {
    Begin().DebugClockCycle();
    Finish();
}

void Simulation::StepSimulation() {
    Begin().Step();
    Finish();
}

int Simulation::simulationFrame() const { return workspace_->circuit().stepNumber(); }


}  // namespace chipsmith
